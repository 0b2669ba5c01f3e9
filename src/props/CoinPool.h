#pragma once
// The free coins of one owner. A coin is in the free list at most once: handing back a coin
// that is already free (a late hand-back after a recycling pass) changes nothing. Every coin
// that goes back is hidden, so a recycled coin can no longer be collected where it lies.
#include <vector>

namespace engine {
class Transform;
}

namespace thunk {

class CoinPool {
 public:
  // Every inactive child of container, in child order; room for all its children, so the
  // lists never grow in play.
  void Prepare(engine::Transform& container);
  // The first free coin, out of the free list; null when none is free.
  engine::Transform* Take();
  // Hides the coin and lists it as free unless it already is. Returns whether it was added.
  bool Return(engine::Transform* coin);
  bool Contains(const engine::Transform* coin) const;

  std::vector<engine::Transform*> free;
};

// Removes coin from an owner's list of placed objects (each entry once).
void RemoveFromList(std::vector<engine::Transform*>& list, const engine::Transform* coin);

}  // namespace thunk
