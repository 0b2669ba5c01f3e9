#pragma once
// The time left of the weapon-video pause on the shop's watch-video button: its owner shows
// the timer when it refuses a limited video; the count shows the default text again at the
// pause's end.
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;

class WatchAdsButtonControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  static std::string CheckZero(int value);
  // true: the default text; false: the timer.
  void SwapTexts(bool value);

  engine::Ref<engine::GameObject> defaultTextGo;
  engine::Ref<engine::GameObject> timerTextGo;
  engine::Ref<engine::Text> timerText;

 private:
  engine::Task Count();
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
