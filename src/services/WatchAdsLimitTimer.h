#pragma once
// The cool-down pop-up's timer: the time left of the weapon-video pause, once a second;
// about a second after 1 s or less is left it closes the pop-up.
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}

namespace thunk {

class GameManager;
class WatchAdsLimitPopUpControl;

class WatchAdsLimitTimer : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  static std::string CheckZero(int value);

  engine::Ref<WatchAdsLimitPopUpControl> watchAdsLimitPopUpControl;
  engine::Ref<engine::Text> timerText;

 private:
  engine::Task Count();
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
