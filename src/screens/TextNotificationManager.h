#pragma once
// Short notices over the screens, one after another: the head of the queue is the one on
// screen; the notice's "play" animation calls EndShow when it has finished. A struck notice
// shows a line as long as its text across it.
#include <deque>
#include <string>

#include "core/Singleton.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class Animator;
class CanvasScaler;
class RectTransform;
class Text;
}  // namespace engine

namespace thunk {

struct NotificatinData {
  NotificatinData(std::string newText, bool newStriked, int newId)
      : text(std::move(newText)), striked(newStriked), id(newId) {}
  std::string text;
  bool striked = false;
  int id = 0;
};

class TextNotificationManager : public engine::Component,
                                public Singleton<TextNotificationManager>,
                                public engine::AnimationEventReceiver {
 public:
  std::string TypeName() const override { return "TextNotificationManager"; }

  // Queues a notice and returns its id (0, 1, 2 ... in order of adding).
  int Add(const std::string& text, bool striked);
  // The shown notice has finished: the next one shows. On an empty queue nothing happens.
  void EndShow();
  // Changes a queued notice's text; the shown text changes only when it is the one on screen.
  bool RefreshValue(int id, const std::string& value);
  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

  // Set in the scene.
  engine::Ref<engine::Text> m_text;
  engine::Ref<engine::RectTransform> m_strikeImage;
  engine::Ref<engine::Animator> m_animator;
  engine::Ref<engine::CanvasScaler> m_canvasScaler;

  std::deque<NotificatinData> m_queue;
  bool playing = false;
  int m_lastId = 0;

 private:
  void ShowNext();
  void SizeStrikeLine();
};

}  // namespace thunk
