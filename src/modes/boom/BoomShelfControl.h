#pragma once
// A breakable Boom shelf: children [0] whole, [1] broken, [2] and [3] its two pieces, [4] the
// holder of its effect sets. A light hit cracks it, the next splits it into the two pieces
// and drops the weapon; each later hit on a piece removes that piece.
#include <vector>

#include "engine/object/Component.h"
#include "modes/boom/IBoomCrashedObjects.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace thunk {

class BoomShelfControl : public engine::Component, public IBoomCrashedObjects {
 public:
  enum class ShelfStage { Full = 0, Broked = 1, Crached = 2, Destroy = 3 };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void OnNewThrust(engine::Collider* col, bool newPlatform);
  void Break(float damage, engine::Collider* col) override;
  void Restart() override;
  void BulletBreak() override;
  void StopParticles();
  void ResetStages();
  // Effect set baseIndex played at the pose of child setIndex.
  void EmitParticles(int baseIndex, int setIndex);
  void SetBasePositions();

  float health = 2;
  ShelfStage shelfStage = ShelfStage::Full;

 private:
  void MoveTo(engine::GameObject* part, engine::GameObject* to);

  std::vector<engine::Collider*> childColliders;
  std::vector<engine::GameObject*> children;
  std::vector<engine::ParticleSystem*> particles;
  engine::Transform* thisTransform = nullptr;
  bool inited = false;
};

}  // namespace thunk
