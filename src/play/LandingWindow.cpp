/*
 * Turns a landing angle into a verdict and a contact height into points. Judge picks the window
 * entry for the touching part, Blend or Normal supplies its bounds, and IsInside tests the side
 * that matches the spin. The only state changed is the caller's contactsCount.
 */
#include "play/LandingWindow.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace thunk {

// For example, a weapon at 10 on a tilt of -30 gives -20, which becomes 340.
float LandingWindow::LandingAngle(float weaponZ, float baseAngle) {
  float a = weaponZ + baseAngle;
  if (a < 0) a += 360;
  return a;
}

// With a lose bound of 30 and a normal bound of 50, a ratio of 0.25 gives 35.
LandingWindow::Bounds LandingWindow::Blend(const ThrustParametrs& p, float ratio) {
  // A NaN ratio would make every bound NaN and every landing lose.
  const float r = std::isnan(ratio) ? 0.0f : engine::Mathf::Clamp01(ratio);
  return {engine::Mathf::Lerp(p.minLoseLeftThrustAngle, p.minLeftThrustAngle, r),
          engine::Mathf::Lerp(p.maxLoseLeftThrustAngle, p.maxLeftThrustAngle, r),
          engine::Mathf::Lerp(p.minLoseRightThrustAngle, p.minRightThrustAngle, r),
          engine::Mathf::Lerp(p.maxLoseRightThrustAngle, p.maxRightThrustAngle, r)};
}

LandingWindow::Verdict LandingWindow::Judge(const std::vector<ThrustParametrs>& windows, const engine::Collider* own,
                                            Direction turn, float angle, std::optional<float> ratio,
                                            int& contactsCount) {
  // The null check keeps an unknown part from matching an entry whose collider is empty. The first
  // matching entry decides alone.
  for (const ThrustParametrs& p : windows)
    if (own && p.contactCollider.Get() == own)
      return IsInside(ratio ? Blend(p, *ratio) : Normal(p), turn, angle) ? Verdict::Stick : Verdict::Lose;
  // An angle outside entry 0, or an empty list, loses at once without using up a graze.
  const bool inside = !windows.empty() && IsInside(Normal(windows[0]), turn, angle);
  if (inside && contactsCount < 3) {
    ++contactsCount;
    return Verdict::Graze;
  }
  return Verdict::Lose;
}

LandingWindow::Bounds LandingWindow::Normal(const ThrustParametrs& p) {
  return {p.minLeftThrustAngle, p.maxLeftThrustAngle, p.minRightThrustAngle, p.maxRightThrustAngle};
}

// With lo = 60 and hi = 20 the window is the plain range between them, so 40 is inside. With lo =
// 30 and hi = 330 it wraps through 0: 350 and 10 are inside, 180 is not.
bool LandingWindow::IsInside(float angle, float lo, float hi) {
  return (hi < angle && angle < lo) || (lo < hi && (angle < lo || angle > hi));
}

bool LandingWindow::IsInside(const Bounds& b, Direction turn, float angle) {
  return turn == Direction::Left ? IsInside(angle, b.minLeft, b.maxLeft) : IsInside(angle, b.minRight, b.maxRight);
}

// The bands are 2.1 high and lie symmetrically around the 4-point one. For targetY = 10, b is 7.9:
// y = 0.5 lies between -0.5 and 1.6 and scores 4, while y = 3 lies between 1.6 and 3.7 and scores
// 3.
int LandingWindow::CalcTargetPoints(float y, float targetY) {
  const float b = targetY - 2.1f;
  auto between = [y](float lo, float hi) { return lo < y && y < hi; };
  if (between(b - 8.4f, b - 6.3f)) return 4;
  if (between(b - 6.3f, b - 4.2f) || between(b - 10.5f, b - 8.4f)) return 3;
  if (between(b - 4.2f, b - 2.1f) || between(b - 12.6f, b - 10.5f)) return 2;
  return 1;
}

}  // namespace thunk
