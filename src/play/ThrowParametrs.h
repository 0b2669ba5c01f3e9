#pragma once
// A scripted throw: the launch force before mass, the swipe length used for the torque, and
// the spin sign (-1 or +1).
#include "engine/math/Vector3.h"

namespace thunk {

struct ThrowParametrs {
  engine::Vector3 force;
  float distance = 0;
  int direction = 1;
};

}  // namespace thunk
