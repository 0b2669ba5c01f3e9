#pragma once
// The daily prize calendar's countdown to the next prize (view mode): total hours, minutes and
// seconds, two digits each, every part clamped at 0; at zero it hands the player to the claim.
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}

namespace thunk {

class DailyPrizeControl;
class GameManager;

class DailyPrizeTimer : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "DailyPrizeTimer"; }

  void Init();
  // Two digits: "0{0}" below 10; a negative value shows as 00.
  static std::string CheckZero(long long value);

  engine::Ref<engine::Text> textH, textM, textS;
  engine::Ref<DailyPrizeControl> dailyPrizeControl;

 private:
  engine::Task Count();
  engine::Task WaitForScreen();
  GameManager* gameManager_ = nullptr;
  engine::TaskHandle count_;
};

}  // namespace thunk
