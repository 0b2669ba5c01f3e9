/*
 * Passes the draws on to the engine's main random source.
 */
#include "modes/LevelDraws.h"

#include "engine/random/Random.h"

namespace thunk {

int LevelDraws::Range(int a, int b) { return engine::Random::Main().Range(a, b); }

float LevelDraws::Range(float a, float b) {
  // Reversed bounds are swapped, so 3 and 1 draw between 1 and 3.
  return a <= b ? engine::Random::Main().Range(a, b) : engine::Random::Main().Range(b, a);
}

LevelDraws& LevelDraws::Engine() {
  static LevelDraws engineDraws;
  return engineDraws;
}

}  // namespace thunk
