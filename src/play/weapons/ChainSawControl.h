#pragma once
// The running chainsaw: the first swipe starts its idle loop, its exhaust and its running
// animation; a stick shows the cutting sparks until the next swipe. It runs on across throws
// and falls silent and still on a loss, a mode switch or when another weapon is chosen.
#include "engine/base/Object.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace thunk {

class ChainSawControl : public WeaponPart {
 public:
  void OnKnifeSwiped(float& value);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust);
  void ResetSaw();
  std::string TypeName() const override { return "ChainSawControl"; }

  // Set in the scene.
  engine::Ref<engine::ParticleSystem> particlesMainSystem;
  engine::Ref<engine::ParticleSystem> particlesThrustSystem;
  engine::Animator* animator = nullptr;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override { ResetSaw(); }
};

}  // namespace thunk
