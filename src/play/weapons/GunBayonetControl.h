#pragma once
// The bayonet rifle fires at the top of a strong Meditation throw: its "fire" animation
// calls Fire(), which flashes the muzzle, throws out a cartridge and plays the shot.
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/base/Object.h"
#include "engine/tasks/Task.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace thunk {

class GunBayonetControl : public WeaponPart, public engine::AnimationEventReceiver {
 public:
  void OnEnable() override;
  void OnKnifeSwiped(float& value);
  // Called by the weapon's "fire" animation, nothing else.
  void Fire();
  bool ReceiveAnimationEvent(const engine::AnimationEvent& e) override;
  std::string TypeName() const override { return "GunBayonetControl"; }

  // Set in the scene.
  engine::Ref<engine::GameObject> particlesGo;
  engine::Ref<engine::GameObject> cartridgesParticlesGo;
  float animStep = 0;
  std::string fireSound;

  engine::Animator* animator = nullptr;
  engine::Rigidbody* rig = nullptr;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override;

 private:
  engine::Task Animate();
  engine::Task HideAfter(engine::GameObject* object, engine::WaitForSeconds& wait);

  engine::WaitForSeconds wait1s{1};
  engine::WaitForSeconds wait2s{2};
  engine::TaskHandle animateTask_, hideFlashTask_, hideCartridgeTask_;
};

}  // namespace thunk
