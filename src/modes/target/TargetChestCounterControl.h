#pragma once
// The Target chest progress on the play screen. Until it is drawn it keeps what it was last
// given.
#include "engine/object/Component.h"

namespace thunk {

class TargetChestCounterControl : public engine::Component {
 public:
  void SetChestCounter(int value) { counter = value; }
  void SetShootAnim(int value) { shootAnim = value; }

  int counter = 0;
  int shootAnim = 0;
};

}  // namespace thunk
