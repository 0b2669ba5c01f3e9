#pragma once
// The Trees mode's drone.
#include <vector>

#include "engine/object/Component.h"
#include "props/CoinPool.h"

namespace engine {
class Collider;
}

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
  // A contact on one of the drone's parts, handed on by its collision relay.
  void SetCollision(engine::Collider* col) { lastCollision = col; }
  engine::Collider* lastCollision = nullptr;
  std::vector<engine::Transform*> activeCoinsPool;
  CoinPool freeCoinsPool;
};

}  // namespace thunk
