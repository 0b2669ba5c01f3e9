#include "engine/random/Random.h"

#include <cmath>

#include "engine/base/Statics.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed) { InitState(seed); }

Random& Random::Main() {
  static Random random;
  [[maybe_unused]] static const bool registered = (Statics::Register([] { random.InitState(0); }), true);
  return random;
}

// splitmix64 never yields four zero words in a row, so every seed gives a valid state.
void Random::InitState(uint64_t seed) {
  for (uint64_t& word : state_) word = SplitMix64(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

// The high bits are the strongest.
uint32_t Random::NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Lemire's multiply-and-reject: unbiased for any span up to 2^32 - 1.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  uint64_t m = uint64_t{NextU32()} * span;
  if (static_cast<uint32_t>(m) < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (static_cast<uint32_t>(m) < threshold) m = uint64_t{NextU32()} * span;
  }
  return static_cast<int>(a + static_cast<int64_t>(m >> 32));
}

float Random::Range(float a, float b) { return std::lerp(a, b, Value()); }

// 24 bits over 2^24 - 1 steps, so 0 and 1 are both reachable and every step is exact.
float Random::Value() {
  constexpr float steps = static_cast<float>((1u << 24) - 1);
  return static_cast<float>(NextU32() >> 8) / steps;
}

}  // namespace engine
