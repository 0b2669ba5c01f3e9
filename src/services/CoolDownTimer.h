#pragma once
// The time left of the weapon-video pause in three texts (hours, minutes, seconds), counted
// while the pause runs; it restarts itself at every whole minute and stops at the end.
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}

namespace thunk {

class CoolDownTimer : public engine::Component {
 public:
  void OnEnable() override { Init(); }
  // Starts the count when the stored pause has not passed yet.
  void Init();
  static std::string CheckZero(int value);

  engine::Ref<engine::Text> textH, textM, textS;

 private:
  engine::Task Count();
};

}  // namespace thunk
