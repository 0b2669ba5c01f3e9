#pragma once
// The trunk of a Target tree: it shakes at every hit. Its rest angles are taken once, at
// creation, so overlapping shakes never leave it tilted.
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "modes/LevelDraws.h"

namespace thunk {

class TargetTreesTrunkControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void KnifeTarget(int& points);
  // Starts one shake (nothing in play calls it).
  void VibrateTrunk();

  // Set in the scene.
  engine::AnimationCurve curve;
  LevelDraws* draws = &LevelDraws::Engine();

  float curveLenght = 0;
  engine::Vector3 restAngles;

 private:
  engine::Task Vibrate();
};

}  // namespace thunk
