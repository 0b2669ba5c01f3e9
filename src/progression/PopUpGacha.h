#pragma once
// The countdown inside the prize chest's two pop-ups (the reminder offer and the skip offer):
// hours and minutes while an hour or more remains (total hours, so a clock set back shows them
// all), else minutes and seconds, two digits each and never below 0. When the chest is ready
// the pop-up closes itself through the chest.
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}

namespace thunk {

class GachaControl;
class GameManager;

class PopUpGacha : public engine::Component {
 public:
  enum class AutoHide { Remind = 0, Skip = 1 };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "PopUpGacha"; }

  void Init();
  static std::string CheckZero(long long value);

  engine::Ref<engine::Text> gachaSpanTextH, gachaSpanTextM;
  AutoHide autoHide = AutoHide::Remind;
  double gachaSpan = 30 * 60;

 private:
  engine::Task Count();
  GachaControl* gacha_ = nullptr;
  GameManager* gameManager_ = nullptr;
  engine::TaskHandle count_;
};

}  // namespace thunk
