#pragma once
// The Fight progress on the play screen: the player's and the opponent's rows. Until it is
// drawn it keeps what it was last given.
#include "engine/object/Component.h"

namespace thunk {

class FightPositionCounter : public engine::Component {
 public:
  void SetPlayerCounter(int value) { player = value; }
  // The opponent advanced by value platforms.
  void SetEnemyCounter(int value) {
    enemy += value;
    ++enemyCalls;
  }
  void Restart() {
    player = 0;
    enemy = 0;
  }
  int player = 0;
  int enemy = 0;
  int enemyCalls = 0;
};

}  // namespace thunk
