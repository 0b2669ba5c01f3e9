/*
 * Checks what AnimationCurve returns at its keys, between them and outside their range, and how it
 * stores keys. The table test evaluates one three-key curve under Clamp, Loop and PingPong; the
 * other tests cover smooth segments, extension past the ends and curves with few or unsorted keys.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::WrapMode;

// Straight segments: (0, 0) -> (1, 10) -> (2, 0).
AnimationCurve Tent(WrapMode post) {
  AnimationCurve c{{0, 0}, {1, 10}, {2, 0}};
  // Straight segments let the expected values be worked out by simple proportion.
  c.SetLinearTangents();
  c.postWrapMode = post;
  c.preWrapMode = post;
  return c;
}

struct Case {
  WrapMode mode;
  float time;
  float expected;
};

class CurveTable : public ::testing::TestWithParam<Case> {};

TEST_P(CurveTable, Evaluates) {
  const Case c = GetParam();
  EXPECT_NEAR(Tent(c.mode).Evaluate(c.time), c.expected, 1e-4f);
}

// The keys span 2 units. Loop at 4.25 falls on 0.25, giving 2.5, and at -0.5 on 1.5, giving 5.
// PingPong runs backwards from 2 to 4, so 3.75 also falls on 0.25.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveTable,
    ::testing::Values(Case{WrapMode::Clamp, 0, 0}, Case{WrapMode::Clamp, 1, 10}, Case{WrapMode::Clamp, 2, 0},
                      // between keys
                      Case{WrapMode::Clamp, 0.5f, 5}, Case{WrapMode::Clamp, 1.25f, 7.5f},
                      // past the last key and before the first
                      Case{WrapMode::Clamp, 3, 0}, Case{WrapMode::Clamp, -1, 0},
                      Case{WrapMode::Loop, 2.5f, 5}, Case{WrapMode::Loop, 4.25f, 2.5f}, Case{WrapMode::Loop, -0.5f, 5},
                      Case{WrapMode::PingPong, 2.5f, 5}, Case{WrapMode::PingPong, 3, 10}, Case{WrapMode::PingPong, 3.75f, 2.5f},
                      Case{WrapMode::PingPong, 4.5f, 5}));

TEST(CurveTest, HermiteSegmentWithFlatEndsEasesInAndOut) {
  const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  // With s = 0.25 this is 0.1875 - 0.03125.
  EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f, 1e-5f);  // 3s^2 - 2s^3
  EXPECT_FLOAT_EQ(c.LastKeyTime(), 1);
}

TEST(CurveTest, UnclampedEvaluationExtendsAlongTheEndTangents) {
  const AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  // Evaluate holds the last value, while the unclamped form follows the slope of 1.
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 1);
  EXPECT_FLOAT_EQ(c.EvaluateUnclamped(1.5f), 1.5f);
  EXPECT_FLOAT_EQ(c.EvaluateUnclamped(-0.5f), -0.5f);
  EXPECT_FLOAT_EQ(c.EvaluateUnclamped(0.25f), 0.25f);
}

TEST(CurveTest, EmptyAndSingleKeyCurves) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(3), 0);
  EXPECT_EQ(empty.LastKeyTime(), 0);
  AnimationCurve one{{2, 7}};
  EXPECT_EQ(one.Evaluate(-5), 7);
  EXPECT_EQ(one.EvaluateUnclamped(9), 7);
  // Keys given out of order are sorted; AddKey keeps the order.
  AnimationCurve c{{1, 1}, {0, 0}};
  // Lands between the keys at 0 and 1, hence index 1 below.
  c.AddKey({0.5f, 3});
  ASSERT_EQ(c.Length(), 3);
  EXPECT_EQ(c.Keys()[1].time, 0.5f);
  EXPECT_EQ(c.LastKeyTime(), 1);
}

}  // namespace
