#pragma once
// The glass sword shatters when a throw is lost: the blade and hilt vanish and the shards
// inside them fall apart under physics; a restart, revive, mode switch or deactivation puts
// every shard back in place and the sword is whole again.
#include <vector>

#include "engine/base/Object.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class Collider;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace thunk {

class GlassSwordControl : public WeaponPart {
 public:
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnRestart();
  void OnKnifeRevive();
  void CrashSword();
  void ResetSword();
  bool Shattered() const { return shattered_; }
  std::string TypeName() const override { return "GlassSwordControl"; }

  // Set in the scene.
  engine::Transform* bladeTr = nullptr;
  engine::Transform* handleTr = nullptr;
  engine::Transform* glassChunksTr = nullptr;

  std::vector<engine::Transform*> trs;
  std::vector<engine::Rigidbody*> rigs;
  std::vector<engine::Collider*> colls;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override { ResetSword(); }

 private:
  void ShowWhole(bool show);

  // The intact look: every renderer of the weapon but the shards'. Hiding them leaves the
  // weapon's colliders as they are.
  std::vector<engine::Renderer*> whole_;
  bool shattered_ = false;
};

}  // namespace thunk
