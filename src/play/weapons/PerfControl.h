#pragma once
// A running power tool: like the chainsaw without exhaust. The first swipe starts its idle
// loop and its running animation; a stick shows its particles until the next swipe.
#include "engine/base/Object.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace thunk {

class PerfControl : public WeaponPart {
 public:
  void OnKnifeSwiped(float& value);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust);
  void ResetSaw();
  std::string TypeName() const override { return "PerfControl"; }

  // Set in the scene.
  engine::Ref<engine::ParticleSystem> particlesThrustSystem;
  engine::Animator* animator = nullptr;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override { ResetSaw(); }
};

}  // namespace thunk
