#pragma once
// The Target chest on its two hinges: the eighth hit of a series drops it; on the floor it
// bursts into its pieces once and pays its prize; struck while hanging it only rattles. It is
// hung again on the next hit, on a restart and whenever it is shown.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Collider;
class GameObject;
class HingeJoint;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Animator;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;

class TargetChestControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void OnKnifeTarget(int& points);
  void OnRestart();

  // Set in the scene.
  engine::ParticleSystem* particles = nullptr;
  engine::Rigidbody* leftRig = nullptr;
  engine::Rigidbody* rightRig = nullptr;
  engine::GameObject* parts = nullptr;
  int chestCost = 50;
  engine::GameObject* chestParticlesGo = nullptr;
  // The two hinges (switched off to drop the chest, on to hang it).
  engine::HingeJoint* leftHinge = nullptr;
  engine::HingeJoint* rightHinge = nullptr;

  bool broken = false;
  bool open = false;

 private:
  engine::Task PartsExit();
  void ResetParts();

  engine::Transform* thisTransform_ = nullptr;
  engine::Rigidbody* thisRig_ = nullptr;
  engine::Animator* anim_ = nullptr;
  engine::Renderer* render_ = nullptr;
  engine::Collider* collider_ = nullptr;
  GameManager* gameManager_ = nullptr;
  engine::Vector3 startPos_, spawnPos_;
  engine::Quaternion startRot_;
  std::vector<engine::Vector3> partPositions_;
};

}  // namespace thunk
