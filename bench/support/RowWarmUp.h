#pragma once
// The level rows draw their platforms, props, obstacles and coins from pools of objects built
// with the scene. The first time an object is drawn it registers its colliders, bodies and
// subscriptions; from then on drawing it again reuses what it registered. WarmUpRow plays
// landings until the row has drawn every child of the containers once (at most `most`), then
// three more, and returns how many it played: the frames measured after it are play's steady
// state, not the level's first pass over its pools.
#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

#include "engine/object/Transform.h"

namespace bench {

template <class Land>
int WarmUpRow(std::initializer_list<engine::Transform*> containers, const std::vector<engine::Transform*>& row,
              Land land, int most = 2000) {
  std::set<const engine::Transform*> pooled, seen;
  for (engine::Transform* container : containers)
    if (container)
      for (engine::Transform* child : container->Children()) pooled.insert(child);
  int landings = 0;
  while (landings < most) {
    seen.insert(row.begin(), row.end());
    if (std::includes(seen.begin(), seen.end(), pooled.begin(), pooled.end())) break;
    land();
    ++landings;
  }
  for (int i = 0; i < 3; ++i) land();
  return landings + 3;
}

}  // namespace bench
