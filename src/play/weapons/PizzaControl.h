#pragma once
// The pizza cutter loses a throw as soon as its handle touches anything (or it meets a
// game-over floor), from the swipe on, before the weapon's own landing test is armed.
#include "engine/base/Object.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class Transform;
}

namespace thunk {

class KnifeControl;

class PizzaControl : public WeaponPart {
 public:
  void OnKnifeSwiped(float& value);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnRestart();
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust);
  void OnKnifeTarget(int& points);
  void ResetKnife();
  void OnCollisionEnter(const engine::Collision& collision) override;
  std::string TypeName() const override { return "PizzaControl"; }

  engine::Transform* handleTransform = nullptr;  // set in the scene
  KnifeControl* knifeControl = nullptr;
  bool canOver = false;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override { ResetKnife(); }
};

}  // namespace thunk
