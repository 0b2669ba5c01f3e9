// The landing arithmetic, the swipe-to-force rule and the adaptive difficulty, without a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/records/PlayerComplexity.h"
#include "play/ComplexityModule.h"
#include "play/LandingWindow.h"
#include "play/SwipeForce.h"

namespace {

using thunk::Direction;
using thunk::LandingWindow;

// The example window: min 60, max 300 on both sides, lose values widened by 30.
thunk::ThrustParametrs Example() {
  // The four pairs give the ratio something to blend between: ratio 1 yields 60 and 300, ratio 0
  // yields 90 and 270. Both sides get equal numbers, so one expected value serves Left and Right.
  thunk::ThrustParametrs p;
  p.minLeftThrustAngle = p.minRightThrustAngle = 60;
  p.maxLeftThrustAngle = p.maxRightThrustAngle = 300;
  p.minLoseLeftThrustAngle = p.minLoseRightThrustAngle = 90;
  p.maxLoseLeftThrustAngle = p.maxLoseRightThrustAngle = 270;
  return p;
}

// Blend moves each bound linearly from the lose value to the normal one, so ratio 0.5 gives a
// minimum of 75 and a maximum of 285. The bounds themselves are outside: at 0.5 an angle of 74
// lands, while 75 and 285 do not.
TEST(LandingWindow, BlendAndInsideTestFollowTheExampleWindow) {
  struct Case {
    float ratio, angle;
    bool inside;
  };
  const Case cases[] = {
      {1, 359, true}, {1, 60, false}, {1, 61, false}, {1, 300, false}, {1, 301, true}, {1, 0, true},
      {0, 80, true},  {0, 90, false}, {0, 275, true}, {0.5f, 74, true}, {0.5f, 75, false}, {0.5f, 285, false},
      {0.5f, 286, true}, {2, 61, false},  // above 1 judges like 1
  };
  for (const Case& c : cases)
    for (Direction side : {Direction::Left, Direction::Right})
      EXPECT_EQ(LandingWindow::IsInside(LandingWindow::Blend(Example(), c.ratio), side, c.angle), c.inside)
          << "ratio " << c.ratio << " angle " << c.angle;
  const auto half = LandingWindow::Blend(Example(), 0.5f);
  EXPECT_FLOAT_EQ(half.minLeft, 75);
  EXPECT_FLOAT_EQ(half.maxRight, 285);
}

// A NaN bound would make each comparison false and so judge every angle as a loss. Reading the
// ratio as 0 gives bounds of 90 and 270, under which 80 lands and 180 does not.
TEST(LandingWindow, ANaNRatioJudgesWithTheLoseWindowsInsteadOfLosingEverything) {
  const auto b = LandingWindow::Blend(Example(), std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(LandingWindow::IsInside(b, Direction::Left, 80));
  EXPECT_FALSE(LandingWindow::IsInside(b, Direction::Left, 180));
}

TEST(LandingWindow, SidesAreChosenBySpinAndEqualBoundsAreNoWindow) {
  thunk::ThrustParametrs p = Example();
  // An angle of 10 is below 30, so the plain wrapping test would accept it on the right. Rejecting
  // it shows that equal bounds are handled before that test, and that Normal takes these bounds
  // rather than the lose values.
  p.minRightThrustAngle = p.maxRightThrustAngle = 30;
  const auto b = LandingWindow::Normal(p);
  EXPECT_TRUE(LandingWindow::IsInside(b, Direction::Left, 10));
  EXPECT_FALSE(LandingWindow::IsInside(b, Direction::Right, 10));
  EXPECT_FALSE(LandingWindow::IsInside(b, Direction::Right, 30));
  // A window that does not wrap: from hi up to lo.
  EXPECT_TRUE(LandingWindow::IsInside(100, 130, 50));
  // When the minimum lies above the maximum, both comparisons must hold. 140 is above 50 but not
  // below 130, so passing one of them is not enough.
  EXPECT_FALSE(LandingWindow::IsInside(140, 130, 50));
}

// The sum may exceed 360 because the window test copes with it: 370 is above the maximum of 300,
// and the same direction written as 10 would be below 60. A negative tilt still ends positive, 10
// and -30 giving 340.
TEST(LandingWindow, LandingAngleAddsTheTiltOnce) {
  EXPECT_FLOAT_EQ(LandingWindow::LandingAngle(350, 20), 370);  // not reduced
  EXPECT_TRUE(LandingWindow::IsInside(LandingWindow::Blend(Example(), 1), Direction::Left, 370));
  EXPECT_FLOAT_EQ(LandingWindow::LandingAngle(10, -30), 340);
  EXPECT_FLOAT_EQ(LandingWindow::LandingAngle(0, 0), 0);
}

TEST(LandingWindow, TargetRingsScoreByHeight) {
  // The best score sits near 90.55 for a target at 100, and the points fall with distance both
  // ways: 92 and 88 score 3, 95 and 86 score 2, 84 and 97 score 1.
  const std::pair<float, int> cases[] = {{90.55f, 4}, {92, 3}, {88, 3}, {95, 2}, {86, 2}, {84, 1}, {97, 1}};
  for (auto [y, points] : cases) EXPECT_EQ(LandingWindow::CalcTargetPoints(y, 100), points) << y;
  // On a band edge (B - 6.3 with B = 100 - 2.1) scores 1.
  EXPECT_EQ(LandingWindow::CalcTargetPoints((100.0f - 2.1f) - 6.3f, 100), 1);
}

TEST(SwipeForce, DeadZoneLengthClampAndSpinSign) {
  const engine::AnimationCurve flat = engine::AnimationCurve::Constant(0, 1, 1);
  EXPECT_TRUE(thunk::SwipeForce::FromSwipe({3, 0, 0}, 3, flat, 2).has_value()) << "exactly the dead zone throws";
  EXPECT_FALSE(thunk::SwipeForce::FromSwipe({2.99f, 0, 0}, 3, flat, 2).has_value());
  // The swipe of 80 is cut to 50 for the reported distance and the curve lookup, where the curve
  // gives 2. The force keeps the full 80, so it comes to 80 x 2 x 1.5 = 240.
  auto far = thunk::SwipeForce::FromSwipe({0, 80, 0}, 3, engine::AnimationCurve::Linear(0, 0, 1, 2), 1.5f);
  ASSERT_TRUE(far);
  EXPECT_FLOAT_EQ(far->distance, 50);
  EXPECT_FLOAT_EQ(far->force.y, 80 * 2 * 1.5f) << "the curve is read at 50 / 50";
  EXPECT_EQ(far->direction, 1) << "straight up spins +1";
  // The sign of x alone picks the spin: even 0.1 to the right turns it to -1, while zero and left
  // give +1.
  EXPECT_EQ(thunk::SwipeForce::FromSwipe({0.1f, 10, 0}, 3, flat, 1)->direction, -1);
  EXPECT_EQ(thunk::SwipeForce::FromSwipe({-5, 10, 0}, 3, flat, 1)->direction, 1);
}

TEST(Complexity, PairsMoveWithinTheirBoundsForTheirModeOnly) {
  using thunk::ComplexityModule;
  using thunk::GameMode;
  thunk::PlayerComplexity r;
  EXPECT_EQ(ComplexityModule::Ratio(r.arcadeComplexitySticks, r.arcadeComplexityNotSticks), 0);
  // A stick moves the pair by one each way, from the starting 0 and 100 to 1 and 99. Comparing the
  // whole record afterwards catches a change to another mode's pair.
  ComplexityModule::Apply(r, GameMode::Endless, true, 0, 100);
  EXPECT_EQ(r.arcadeComplexitySticks, 1);
  EXPECT_EQ(r.arcadeComplexityNotSticks, 99);
  thunk::PlayerComplexity untouched;
  untouched.arcadeComplexitySticks = 1;
  untouched.arcadeComplexityNotSticks = 99;
  EXPECT_EQ(r, untouched) << "only Endless moved";

  // A miss at the lower bound keeps the stick value there and still raises the miss value.
  thunk::PlayerComplexity low;
  // The upper bound is 101 because the miss value starts at 100 and needs room to rise.
  ComplexityModule::Apply(low, GameMode::Trees, false, 0, 101);
  EXPECT_EQ(low.climbComplexitySticks, 0);
  EXPECT_EQ(low.climbComplexityNotSticks, 101);

  thunk::PlayerComplexity none;
  ComplexityModule::Apply(none, GameMode::EndlessMultiPlayer, true, 0, 100);
  EXPECT_EQ(none, thunk::PlayerComplexity{});
}

TEST(Complexity, AMissValueOfZeroGivesAFiniteRatio) {
  using thunk::ComplexityModule;
  EXPECT_EQ(ComplexityModule::Ratio(100, 0), 1);
  EXPECT_EQ(ComplexityModule::Ratio(0, 0), 0);
  EXPECT_EQ(ComplexityModule::Ratio(std::numeric_limits<float>::quiet_NaN(), 50), 0);
  // Bounds that let the miss value reach 0: a run of sticks never makes the ratio infinite.
  thunk::PlayerComplexity r;
  // The miss value starts at 100, so a hundred sticks bring it to 0 and the last twenty press
  // against the bounds.
  for (int i = 0; i < 120; ++i) ComplexityModule::Apply(r, thunk::GameMode::Race, true, 0, 100);
  EXPECT_EQ(r.raceComplexityNotSticks, 0);
  EXPECT_TRUE(std::isfinite(ComplexityModule::Ratio(r.raceComplexitySticks, r.raceComplexityNotSticks)));
}

}  // namespace
