#pragma once
// The flamethrower burns from its first stick on: a start sound, a fire loop and the flame,
// which stays lit in flight. Lost while burning, it shows its fail smoke until the next swipe
// or a mode switch.
#include "engine/base/Object.h"
#include "play/weapons/WeaponPart.h"

namespace thunk {

class FlamethrowerControl : public WeaponPart {
 public:
  void OnKnifeSwiped(float& value);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust);
  void OnKnifeTarget(int& points);
  void Thrust();
  void ResetFlamer(bool full);
  std::string TypeName() const override { return "FlamethrowerControl"; }

  // Set in the scene: shown and hidden whole.
  engine::Ref<engine::GameObject> particlesMainGo;
  engine::Ref<engine::GameObject> particlesFailGo;

 protected:
  void Bind(bool on) override;
  void Deactivated() override { ResetFlamer(true); }
};

}  // namespace thunk
