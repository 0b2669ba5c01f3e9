#pragma once
// The studio's mark: after a strong swipe it closes, spins itself up, slows down and levels
// out to its rest pose; a stick opens it with a burst. Nothing special in Target and Trees.
// The Fight opponent drives its own copy through IKnivesActions.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/tasks/Task.h"
#include "play/weapons/IKnivesActions.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class Animator;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace thunk {

class QuillmarGamesControl : public WeaponPart, public IKnivesActions {
 public:
  void OnKnifeSwiped(float& value) override;
  void OnGameOver(engine::Collider* col) override;
  void OnSwitchMode(GameMode mode) override;
  void OnRestart() override;
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust) override;
  void OnKnifeTarget(int&) override {}
  std::string TypeName() const override { return "QuillmarGamesControl"; }

  // Set in the scene.
  engine::AnimationCurve curveTurbo;  // torque factor over seconds
  engine::AnimationCurve curveStop;   // progress 0..1 over seconds
  float force = 0;
  float threshold = 0;
  engine::Ref<engine::ParticleSystem> particles;

  engine::Transform* thisTransform = nullptr;
  engine::Rigidbody* rig = nullptr;
  engine::Animator* animator = nullptr;
  float curvTurboLength = 0;
  float curveStopLength = 0;
  bool isClosed = false;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override { StopSpin(); }

 private:
  bool Ignored() const;
  void StopSpin();
  void ResetAnim();
  engine::Task Rotate();

  // Every spin a re-throw started; each reset ends them all.
  static constexpr int kSpins = 4;
  engine::TaskHandle spins_[kSpins];
};

}  // namespace thunk
