#pragma once
// The frame loop's clock. Time is summed in double seconds, never in float.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;               // scaled seconds since the world started
  double deltaTime = 0;          // scaled seconds of the current frame
  double unscaledTime = 0;
  double unscaledDeltaTime = 0;
  double smoothDeltaTime = 0;
  double fixedTime = 0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;  // longer frames are cut to this
  double timeScale = 1;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
