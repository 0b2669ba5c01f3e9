#pragma once
// What the screen controller keeps on each of its pop-ups: whether the window holds one of
// the dims of the dimming layer, and whether it is closing (from the press that closes it
// until it is deactivated its buttons do nothing).
#include "engine/object/Component.h"

namespace thunk {

class PopUpWindow : public engine::Component {
 public:
  void OnDisable() override { closing = false; }
  std::string TypeName() const override { return "PopUpWindow"; }

  bool holdsDim = false;
  bool closing = false;
};

}  // namespace thunk
