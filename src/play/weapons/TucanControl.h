#pragma once
// The toucan: it cries and flaps as it flies (the cry only on the first throw after a
// reset), and folds its wings and stops its feathers when it lands.
#include "engine/base/Object.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace thunk {

class TucanControl : public WeaponPart {
 public:
  void OnKnifeSwiped(float& value);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust);
  void OnKnifeTarget(int& points);
  void Thrust();
  void ResetTucan();
  std::string TypeName() const override { return "TucanControl"; }

  // Set in the scene.
  engine::Ref<engine::ParticleSystem> particlesMainSystem;
  engine::Animator* animator = nullptr;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override { ResetTucan(); }
};

}  // namespace thunk
