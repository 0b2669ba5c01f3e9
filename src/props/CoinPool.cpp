/*
 * Keeps free coins in a queue: Take removes from the front and Return adds at the back, so the
 * coin that has been free longest is reused first.
 */
#include "props/CoinPool.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace thunk {

void CoinPool::Prepare(engine::Transform& container) {
  free.clear();
  free.reserve(container.ChildCount());
  for (int i = 0; i < container.ChildCount(); ++i) {
    engine::Transform* child = container.GetChild(i);
    // Active children count as already in play and are left out.
    if (child && !child->GetGameObject().ActiveSelf()) free.push_back(child);
  }
}

engine::Transform* CoinPool::Take() {
  if (free.empty()) return nullptr;
  engine::Transform* coin = free.front();
  free.erase(free.begin());
  return coin;
}

bool CoinPool::Return(engine::Transform* coin) {
  if (!coin) return false;
  // Hidden before the duplicate check, so a coin that is already listed is hidden too.
  coin->GetGameObject().SetActive(false);
  if (Contains(coin)) return false;
  free.push_back(coin);
  return true;
}

bool CoinPool::Contains(const engine::Transform* coin) const {
  return std::find(free.begin(), free.end(), coin) != free.end();
}

void RemoveFromList(std::vector<engine::Transform*>& list, const engine::Transform* coin) {
  list.erase(std::remove(list.begin(), list.end(), coin), list.end());
}

}  // namespace thunk
