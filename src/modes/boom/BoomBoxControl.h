#pragma once
// A breakable Boom box: children [0] whole model, [1] broken model, [2] effect holder. A stick
// that leaves health above 0 cracks it and the weapon stays; one that takes it to 0 breaks it
// and drops the weapon. Every break but a stick into a broken box scores 10 points.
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

class BoomBoxControl : public engine::Component, public IBoomCrashedObjects {
 public:
  enum class BoxStage { Full = 0, Broked = 1, Crached = 2 };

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

  float health = 2;
  BoxStage boxStage = BoxStage::Full;

 private:
  void Points(engine::GameObject* at);
  void PlayEffect(engine::GameObject* origin);

  std::vector<engine::Collider*> childColliders;
  std::vector<engine::GameObject*> children;
  engine::Transform* thisTransform = nullptr;
  engine::ParticleSystem* particles = nullptr;
  bool inited = false;
};

// The damage of a weapon of medium weight (2) is 1 or 3, even chances.
float BoomDamage(float damage);
// Whether col is one of the colliders.
bool BoomOwns(const std::vector<engine::Collider*>& colliders, const engine::Collider* col);
// 10 points (times the club) at the object's position, or at the weapon without one.
void BoomPoints(engine::GameObject* at);

}  // namespace thunk
