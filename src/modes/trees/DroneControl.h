#pragma once
// The Trees mode's drone.
#include <vector>

#include "engine/object/Component.h"
#include "props/CoinPool.h"

namespace thunk {

class DroneControl : public engine::Component {
 public:
  // Sets the drone off on its flight; counted until the drone flies.
  void DroneStart() { ++starts; }
  int starts = 0;

  // A drone coin that has paid: off the placed list, back to the free list, hidden.
  void RemoveCoin(engine::Transform*& coin) {
    RemoveFromList(activeCoinsPool, coin);
    freeCoinsPool.Return(coin);
  }
  std::vector<engine::Transform*> activeCoinsPool;
  CoinPool freeCoinsPool;
};

}  // namespace thunk
