#pragma once
// Leaves that shake: silently on every target hit, with their sound when something passes
// through them (once until the next swipe); a weapon striking them sprays leaf particles.
#include "engine/animation/AnimationCurve.h"
#include "engine/object/Component.h"
#include "props/Shake.h"

namespace thunk {

class ParticlesManager;

class LeafsControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void KnifeSwiped(float& force);
  void KnifeTarget(int& points);
  bool CanVibrate() const { return canVibrate; }
  bool Shaking() const { return shake.Running(); }

  // Set in the scene: the offset over time (starts and ends at 0).
  engine::AnimationCurve curve;

 private:
  void StartShake(bool sound);

  ParticlesManager* particlesManager = nullptr;
  Shake shake;
  float curveLenght = 0;
  bool canVibrate = true;
};

}  // namespace thunk
