#pragma once
// A seedable source of random draws (xoshiro256** seeded through splitmix64). The same
// seed gives the same sequence on every machine and library version: no standard
// distributions are involved.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0);
  // The source the game draws from; Statics::ResetAll reseeds it with 0.
  static Random& Main();

  void InitState(uint64_t seed);
  // Whole number in [a, b), every value equally likely; returns a when b <= a.
  int Range(int a, int b);
  // Real number in [a, b], both ends possible.
  float Range(float a, float b);
  // Real number in [0, 1], both ends possible.
  float Value();
  uint32_t NextU32();

 private:
  uint64_t NextU64();

  uint64_t state_[4];
};

}  // namespace engine
