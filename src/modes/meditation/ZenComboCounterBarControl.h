#pragma once
// The Meditation combo bars on the play screen. Until the bars are drawn it keeps what it
// was last given.
#include "engine/object/Component.h"

namespace thunk {

class ZenComboCounterBarControl : public engine::Component {
 public:
  void SetComboCounter(int value) { counter = value; }
  void SetShootAnim(int value) {
    shootAnim = value;
    ++shootAnims;
  }
  void GoldenRushAnim(bool value) { goldenRush = value; }

  int counter = 0;
  int shootAnim = 0;
  int shootAnims = 0;
  bool goldenRush = false;
};

}  // namespace thunk
