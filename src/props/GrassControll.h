#pragma once
// A grass tuft that shakes in x and y, with its sound, when something passes through it;
// once until the next restart.
#include "engine/animation/AnimationCurve.h"
#include "engine/object/Component.h"
#include "props/Shake.h"

namespace thunk {

class GrassControll : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Restart() { canVibrate = true; }
  bool CanVibrate() const { return canVibrate; }
  bool Shaking() const { return shake.Running(); }

  // Set in the scene: the offset over time (starts and ends at 0).
  engine::AnimationCurve curve;

 private:
  Shake shake;
  float curveLenght = 0;
  bool canVibrate = true;
};

}  // namespace thunk
