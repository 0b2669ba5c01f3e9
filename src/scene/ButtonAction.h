#pragma once
// A button's bound action as a plain function, for handlers that take arguments
// (ButtonCloseWeapons(false), ButtonSetDisclaimer(false)) or live on other components.
#include <functional>
#include <string>

#include "engine/object/Component.h"

namespace thunk::scene {

class ButtonAction final : public engine::Component {
 public:
  void Invoke() {
    if (action) action();
  }
  std::string TypeName() const override { return "ButtonAction"; }

  std::function<void()> action;
};

}  // namespace thunk::scene
