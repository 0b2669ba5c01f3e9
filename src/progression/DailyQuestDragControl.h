#pragma once
// The daily-quests window's motion, on its panel: slides the group in when the panel is
// enabled and out (then deactivates the panel) on close, follows vertical drags, closes on a
// quick swipe, a tap on the panel or a drag past the close point, and dims the screen.
#include "engine/animation/AnimationCurve.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class UiImage;
}  // namespace engine

namespace thunk {

class DailyQuestDragControl : public engine::Component,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler,
                              public engine::IPointerClickHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  // Deactivated at once (the back key): no dimming left, the group back at its closed place
  // and the quest button shown again.
  void OnDisable() override;

  void OpenDailyQuests();
  void CloseDailyQuests();
  // The close button (also the screen controller's close): only while the panel is active.
  void ButtonCloseDailyQuests();
  void FadeScreen(bool on);

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  // Set in the scene.
  engine::RectTransform* movingGroupRect = nullptr;
  engine::UiImage* fadeImage = nullptr;
  engine::GameObject* dailyQuestButtonGo = nullptr;
  engine::AnimationCurve openCurve, closeCurve;
  float closeFactor = 0.3f;
  float swipeCloseTime = 0.2f;  // seconds
  float fadeTime = 0.25f;       // seconds
  float fadeStrength = 0.6f;
  engine::Canvas* coinsCanvas = nullptr;
  float screenHeight = 1920;  // pixels

  float startPositionY = 0;
  float ratioScreenY = 1;
  // Whether the window is sliding out (for tests and the dump).
  bool Closing() const { return closing_; }

 private:
  engine::Task Move(const engine::AnimationCurve& curve, float length, float target, bool close);
  engine::Task Fade(float target);

  engine::TaskHandle openTask_, closeTask_, fadeTask_;
  float openCurveLength_ = 0, closeCurveLength_ = 0;
  double startSwipeTime_ = 0;
  bool closing_ = false;
};

}  // namespace thunk
