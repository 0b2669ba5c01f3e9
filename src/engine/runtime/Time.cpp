/*
 * Forwards each read to the clock of the current world, so callers need no World pointer.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/World.h"

namespace engine::Time {
namespace {
// With no current world, reads see a default clock: time 0, scale 1, fixed step 0.02.
const TimeState& State() {
  static const TimeState none;
  World* w = World::Current();
  return w ? w->GetTime() : none;
}
}  // namespace

double Now() { return State().time; }
double DeltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
double UnscaledTime() { return State().unscaledTime; }
double UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double SmoothDeltaTime() { return State().smoothDeltaTime; }
double FixedTime() { return State().fixedTime; }
double FixedDeltaTime() { return State().fixedDeltaTime; }
double TimeScale() { return State().timeScale; }
void SetTimeScale(double scale) {
  // Negative scales become 0; without a current world the call does nothing.
  if (World* w = World::Current()) w->GetTime().timeScale = scale < 0 ? 0 : scale;
}
uint64_t FrameCount() { return State().frameCount; }

}  // namespace engine::Time
