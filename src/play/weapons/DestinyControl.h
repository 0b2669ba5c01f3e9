#pragma once
// The destiny blade: the first swipe starts its humming loop and its glittering trail of
// particles; both run across sticks until a loss, a mode switch or deactivation.
#include "engine/base/Object.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class ParticleSystem;
}

namespace thunk {

class DestinyControl : public WeaponPart {
 public:
  void OnKnifeSwiped(float& value);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnKnifeThrusted(engine::Vector3, bool) {}
  void ResetKnife();
  std::string TypeName() const override { return "DestinyControl"; }

  // Set in the scene.
  engine::Ref<engine::ParticleSystem> particlesMainSystem;

 protected:
  void Bind(bool on) override;
  void Deactivated() override { ResetKnife(); }
};

}  // namespace thunk
