#pragma once
// The coin flight shared by the prize chest, the daily prize calendar, the gift window and the
// prize pop-up: every live particle of a coin particle system is taken with its position, and
// for the curve's length each is placed on the way from there to the target by the curve's
// value; at the end every particle turns transparent white. The caller credits the coins
// when the flight ends. The particle buffer is sized once, so a flight allocates nothing.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"

namespace engine {
class RectTransform;
}

namespace thunk {

// The centre of target in the box space of space (where an interface particle view reads its
// particles), in canvas units.
engine::Vector3 LocalTarget(engine::RectTransform& space, engine::RectTransform& target);

class CoinFlight {
 public:
  // The system whose particles fly, and the curve (its last key time is the flight's length).
  void Bind(engine::ParticleSystem* system, engine::AnimationCurve curve);
  // Flies the particles to target (in the system's particle space) and ends with them hidden.
  engine::Task Fly(engine::Vector3 target);
  float Length() const { return curveLength_; }
  bool Flying() const { return flying_; }
  engine::ParticleSystem* System() const { return system_.Get(); }
  const engine::AnimationCurve& Curve() const { return curve_; }

 private:
  engine::Ref<engine::ParticleSystem> system_;
  engine::AnimationCurve curve_;
  float curveLength_ = 0;
  std::vector<engine::Particle> particles_, from_;
  bool flying_ = false;
};

}  // namespace thunk
