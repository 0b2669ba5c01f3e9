/*
 * Turns a swipe vector into launch values, or into nothing when it is too short.
 */
#include "play/SwipeForce.h"

#include "engine/math/Mathf.h"

namespace thunk {

std::optional<SwipeForce::Throw> SwipeForce::FromSwipe(const engine::Vector3& swipe, float deadZone,
                                                       const engine::AnimationCurve& distanceRatio,
                                                       float forceRatio) {
  const float d = engine::Mathf::Clamp(swipe.Magnitude(), 0, kMaxSwipe);
  if (d < deadZone) return std::nullopt;
  Throw t;
  // Only the curve's input is clamped: a swipe of length 80 samples the curve at 1, yet its full
  // vector is scaled.
  t.force = swipe * (distanceRatio.Evaluate(d / kMaxSwipe) * forceRatio);
  t.direction = swipe.x > 0 ? -1 : 1;
  t.distance = d;
  return t;
}

}  // namespace thunk
