/*
 * Moves a prop for a set time as a frame-by-frame task. Start fixes the origin and one random sign
 * per axis, then Run adds the signed curve value to that origin each frame, so offsets never
 * accumulate. The curve is held by pointer and must outlive the task.
 */
#include "props/Shake.h"

#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"

namespace thunk {

void Shake::Start(engine::Component& owner, const engine::AnimationCurve& curve, float length, engine::Vector3 axes) {
  engine::Transform* t = &owner.GetTransform();
  if (task_.IsRunning())
    owner.StopTask(task_);
  else
    start_ = t->Position();
  auto sign = [] { return engine::Random::Main().Range(0, 2) == 1 ? -1.0f : 1.0f; };
  // With axes {1, 1, 0} and signs -1, 1, 1 the direction is {-1, 1, 0}: a zero axis stays still.
  const float sx = sign(), sy = sign(), sz = sign();
  task_ = owner.StartTask(Run(t, &curve, length, {sx * axes.x, sy * axes.y, sz * axes.z}));
}

engine::Task Shake::Run(engine::Transform* t, const engine::AnimationCurve* curve, float length, engine::Vector3 signs) {
  const double t0 = engine::Time::Now();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - t0);
    if (elapsed > length) break;
    t->SetPosition(start_ + signs * curve->Evaluate(elapsed));
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
