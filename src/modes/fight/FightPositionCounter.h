#pragma once
// The Fight progress on the play screen. Until it is drawn it keeps what it was last given.
#include "engine/object/Component.h"

namespace thunk {

class FightPositionCounter : public engine::Component {
 public:
  void SetPlayerCounter(int value) { player = value; }
  void Restart() { player = 0; }
  int player = 0;
};

}  // namespace thunk
