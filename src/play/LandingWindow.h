#pragma once
// The arithmetic of the landing test: the landing angle on a tilted platform, a part's
// window blended between its lose and normal forms by the adaptive ratio, the inside test,
// and the target's ring points. Pure functions, no scene.

#include <optional>
#include <vector>

#include "play/Direction.h"
#include "play/ThrustParametrs.h"

namespace thunk {

class LandingWindow {
 public:
  // The four bounds a landing is judged against (degrees).
  struct Bounds {
    float minLeft = 0, maxLeft = 0, minRight = 0, maxRight = 0;
  };

  // Weapon z angle (0 to below 360) plus the platform's tilt; a negative sum gets 360 once,
  // a sum of 360 or more is kept as it is.
  static float LandingAngle(float weaponZ, float baseAngle);
  // Each bound from its lose form (ratio 0) to its normal form (ratio 1); the ratio is
  // clamped to [0, 1], and a ratio that is not a number counts as 0.
  static Bounds Blend(const ThrustParametrs& p, float ratio);
  // The normal bounds, unblended.
  static Bounds Normal(const ThrustParametrs& p);
  // Inside the open arc from hi up through 360 and 0 to lo; a bound itself is outside and
  // lo == hi is no window.
  static bool IsInside(float angle, float lo, float hi);
  // The side's window of the spin.
  static bool IsInside(const Bounds& b, Direction turn, float angle);
  enum class Verdict { Stick, Lose, Graze };
  // A contact of the weapon part `own` at `angle`: a part with windows of its own sticks
  // inside them (blended by ratio, or the normal bounds without one) and loses outside; any
  // other part grazes up to three times inside entry 0's normal windows (counted in
  // contactsCount), and the fourth loses.
  static Verdict Judge(const std::vector<ThrustParametrs>& windows, const engine::Collider* own, Direction turn,
                       float angle, std::optional<float> ratio, int& contactsCount);
  // Points 1 to 4 of a contact at height y on a target whose origin is at targetY.
  static int CalcTargetPoints(float y, float targetY);
};

}  // namespace thunk
