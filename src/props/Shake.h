#pragma once
// The shake of leaves and grass: the prop moves by a curve along random signs and stays
// where the curve ends. A shake that starts while one runs starts from where the running one
// began, so shakes never walk the prop away from its place.
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace thunk {

class Shake {
 public:
  // Starts on owner, from the prop's position unless a shake runs; `axes` masks the signs.
  void Start(engine::Component& owner, const engine::AnimationCurve& curve, float length, engine::Vector3 axes);
  void Stop(engine::Component& owner) { owner.StopTask(task_); }
  bool Running() const { return task_.IsRunning(); }

 private:
  engine::Task Run(engine::Transform* t, const engine::AnimationCurve* curve, float length, engine::Vector3 signs);
  engine::TaskHandle task_;
  engine::Vector3 start_;
};

}  // namespace thunk
