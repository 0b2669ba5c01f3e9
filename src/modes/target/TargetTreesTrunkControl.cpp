/*
 * Plays a curve as a tilt on top of the trunk's rest angles. Each hit starts its own task, which
 * writes whole angles instead of adding to the current ones, so shakes that overlap do not add up.
 * Disabling puts the rest angles back at once.
 */
#include "modes/target/TargetTreesTrunkControl.h"

#include "core/EventManager.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace thunk {

void TargetTreesTrunkControl::Awake() {
  curveLenght = curve.LastKeyTime();
  restAngles = GetTransform().LocalEulerAngles();
}

void TargetTreesTrunkControl::OnEnable() { EventManager::onKnifeTarget.Add(this, &TargetTreesTrunkControl::KnifeTarget); }

void TargetTreesTrunkControl::OnDisable() {
  EventManager::onKnifeTarget.Remove(this, &TargetTreesTrunkControl::KnifeTarget);
  GetTransform().SetLocalEulerAngles(restAngles);
}

void TargetTreesTrunkControl::KnifeTarget(int&) { VibrateTrunk(); }

void TargetTreesTrunkControl::VibrateTrunk() { StartTask(Vibrate()); }

engine::Task TargetTreesTrunkControl::Vibrate() {
  const float first = draws->Range(0, 2) == 1 ? -1.0f : 1.0f;
  const float second = draws->Range(0, 2) == 1 ? -1.0f : 1.0f;
  const double began = engine::Time::Now();
  for (;;) {
    const float t = static_cast<float>(engine::Time::Now() - began);
    if (t > curveLenght) break;
    const float a = curve.Evaluate(t);
    // With a at 3 and first at -1, x goes 3 below its rest angle and z 3 above.
    GetTransform().SetLocalEulerAngles({restAngles.x + a * first, second * restAngles.y, restAngles.z + a});
    co_await engine::NextFrame();
  }
  GetTransform().SetLocalEulerAngles(restAngles);
}

}  // namespace thunk
