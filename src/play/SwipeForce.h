#pragma once
// Turns a swipe (already scaled by the mode's adaptive ratio, z = 0, world units) into a
// throw: the length d is clamped to [0, 50]; below the dead zone nothing throws (a length
// equal to it throws); the force is the swipe times distanceRatio(d / 50) times forceRatio;
// the spin sign is -1 for a swipe towards +x, else +1.
#include <optional>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace thunk {

class SwipeForce {
 public:
  static constexpr float kMaxSwipe = 50;

  struct Throw {
    engine::Vector3 force;
    int direction = 1;
    float distance = 0;
  };

  static std::optional<Throw> FromSwipe(const engine::Vector3& swipe, float deadZone,
                                        const engine::AnimationCurve& distanceRatio, float forceRatio);
};

}  // namespace thunk
