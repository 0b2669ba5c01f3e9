#pragma once
// The rocket axe: thrown to the right, its rocket lights after startTimer seconds and pushes
// the spin on for the length of its curve; the flame and its roar go on until a loss, a mode
// switch, deactivation or a throw to the left.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/tasks/Task.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace thunk {

class RocketAxeControl : public WeaponPart {
 public:
  void OnKnifeSwiped(float& value);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void ResetAxe();
  bool Burning() const;
  std::string TypeName() const override { return "RocketAxeControl"; }

  // Set in the scene.
  float startTimer = 0.3f;
  engine::AnimationCurve curve;  // torque factor over seconds
  engine::Ref<engine::ParticleSystem> particlesMainSystem;

  float curveLength = 0;
  engine::Rigidbody* thisRig = nullptr;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override { ResetAxe(); }

 private:
  static constexpr int kTurbos = 4;
  engine::Task Turbo(int slot);
  void ResetAxeExcept(int slot);

  // Every rocket a re-throw started, each with its own wait; a reset ends them all.
  engine::TaskHandle turbo_[kTurbos];
  engine::WaitForSeconds waitStart_[kTurbos]{engine::WaitForSeconds{0}, engine::WaitForSeconds{0},
                                             engine::WaitForSeconds{0}, engine::WaitForSeconds{0}};
};

}  // namespace thunk
