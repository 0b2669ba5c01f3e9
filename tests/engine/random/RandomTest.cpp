/*
 * Checks the generator's exact output first, then the contracts of its integer and float ranges.
 * Apart from the last test, which uses the shared Random::Main(), each test builds a local Random
 * from a fixed seed, so every run draws the same numbers and the statistical bounds give the same
 * verdict each time.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/base/Statics.h"

namespace engine {
namespace {

// Reference xoshiro256** output (high 32 bits) after splitmix64 seeding. A change here
// changes every seeded replay.
TEST(Random, SeedsGiveTheReferenceSequence) {
  const std::pair<uint64_t, std::vector<uint32_t>> cases[] = {
      {0, {2582404918u, 3211665272u, 442467485u, 1789236465u, 3148197194u}},
      {12345, {3194631735u, 558541318u, 4137490142u, 207619212u, 2384492206u}},
  };
  for (const auto& [seed, expected] : cases) {
    Random random(seed);
    for (uint32_t value : expected) EXPECT_EQ(random.NextU32(), value) << "seed " << seed;
  }
}

TEST(Random, InitStateRestartsTheSequence) {
  Random random(7);
  std::vector<uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(random.NextU32());
  random.InitState(7);
  for (uint32_t value : first) EXPECT_EQ(random.NextU32(), value);
  random.InitState(8);
  EXPECT_NE(random.NextU32(), first[0]);
}

TEST(Random, WholeRangeExcludesTheTop) {
  struct Case {
    int a, b;
  };
  for (const auto [a, b] : {Case{0, 1}, Case{0, 3}, Case{-5, 5}, Case{100, 107}, Case{INT_MIN, INT_MIN + 2}, Case{INT_MAX - 3, INT_MAX}}) {
    SCOPED_TRACE(testing::Message() << "[" << a << ", " << b << ")");
    Random random(1);
    // One counter for each value in [a, b): Case{-5, 5} gets 10 slots and v = -5 lands in slot 0.
    // The 64-bit difference can hold the width of any pair of ints.
    std::vector<int> seen(static_cast<size_t>(static_cast<int64_t>(b) - a), 0);
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(a, b);
      // These must be ASSERTs, because a value outside the range would index past the end of seen.
      ASSERT_GE(v, a);
      ASSERT_LT(v, b);
      ++seen[static_cast<size_t>(static_cast<int64_t>(v) - a)];
    }
    // The widest case has 10 values, so 2000 draws average 200 each and a zero means a value can't
    // be reached.
    for (int count : seen) EXPECT_GT(count, 0);
  }
}

TEST(Random, EmptyWholeRangeGivesItsStart) {
  Random random(1);
  // Equal and reversed ends both give the first argument, unlike the float overload, which accepts
  // reversed ends.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, -10), 4);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, FullIntSpanStaysInRangeAndCoversBothHalves) {
  Random random(3);
  int negative = 0;
  for (int i = 0; i < 1000; ++i) {
    // The width is 2^32 - 1, too large for an int, so a signed b - a would overflow here.
    const int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative += v < 0;
  }
  EXPECT_GT(negative, 400);
  EXPECT_LT(negative, 600);
}

// A span that does not divide 2^32 must still give equal odds (a plain modulo would not).
TEST(Random, WholeRangeIsUniform) {
  Random random(11);
  const int span = 3;
  const int draws = 60000;
  int counts[span] = {};
  for (int i = 0; i < draws; ++i) ++counts[random.Range(0, span)];
  for (int count : counts) EXPECT_NEAR(count, draws / span, draws / span / 20);

  // Under a modulo of 32 random bits the values below 2^30 would come up 3/4 of the time.
  const int wide = 0x60000000;
  int low = 0;
  for (int i = 0; i < draws; ++i) low += random.Range(0, wide) < 0x40000000;
  // 0x40000000 is two thirds of 0x60000000, so about 40000 of the 60000 draws are low; a modulo
  // would give about 45000, far beyond the tolerance of 600.
  EXPECT_NEAR(low, draws * 2 / 3, draws / 100);
}

TEST(Random, RealRangeStaysWithinBothEnds) {
  Random random(5);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    const float r = random.Range(-2.5f, 7.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 7.0f);
    const float reversed = random.Range(1.0f, -1.0f);
    ASSERT_GE(reversed, -1.0f);
    ASSERT_LE(reversed, 1.0f);
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, MainIsReseededByTheStaticsReset) {
  // Moves the shared generator away from the start of seed 0, so a reset that did nothing would
  // fail below.
  Random::Main().InitState(99);
  Random::Main().NextU32();
  Statics::ResetAll();
  Random fresh(0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Random::Main().NextU32(), fresh.NextU32());
}

}  // namespace
}  // namespace engine
