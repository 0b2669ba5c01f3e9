#pragma once
// One recorded swipe that the opponent replays: force, spin sign and swipe length.
#include "engine/math/Vector3.h"

namespace thunk {

struct SwipeValues {
  SwipeValues() = default;
  SwipeValues(engine::Vector3 f, int dir, float dist) : force(f), direction(dir), distance(dist) {}
  engine::Vector3 force;
  int direction = 1;
  float distance = 0;
};

}  // namespace thunk
