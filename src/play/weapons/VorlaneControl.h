#pragma once
// The laser hammer: in Meditation, a strong first throw (and one in three after it) stops
// in the air a second after the swipe, turns back upright under its laser and is shot
// straight down. Any landing, restart or mode switch puts the laser away.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/tasks/Task.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace thunk {

class VorlaneControl : public WeaponPart {
 public:
  void OnKnifeSwiped(float& value);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnRestart();
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust);
  void OnKnifeTarget(int&) {}
  void ResetKnife();
  bool Aiming() const;
  std::string TypeName() const override { return "VorlaneControl"; }

  // Set in the scene.
  engine::Ref<engine::GameObject> laserBeam;
  engine::AnimationCurve curve;  // progress over seconds
  float force = 0;
  float threshold = 0;

  engine::Rigidbody* rig = nullptr;
  engine::Transform* thisTransform = nullptr;
  float curveLenght = 0;
  bool alreadyFirstThrow = false;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override;

 private:
  static constexpr int kAims = 4;
  engine::Task Navigation(int slot);

  // Every aim a re-throw started, each with its own wait; a reset ends them all.
  engine::TaskHandle navigation_[kAims];
  engine::WaitForSeconds wait1s_[kAims]{engine::WaitForSeconds{1}, engine::WaitForSeconds{1}, engine::WaitForSeconds{1},
                                        engine::WaitForSeconds{1}};
};

}  // namespace thunk
