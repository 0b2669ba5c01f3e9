#pragma once
// The jumping figure, a platform add-on: a weapon part hitting its right side pops one of
// its hidden coins (a random number of them per reuse, one a second at most); hitting its
// left side knocks it over. Every hit by a weapon part counts the figure's daily quest.
// Reused with its platform, it stands again where it was set up, with a new coin count.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "play/BasePlatformAdd.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace thunk {

class MarioControl : public BasePlatformAdd {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void ResetAdd() override;

  int CoinsCount() const { return coinsCount; }
  bool Paused() const { return pause; }

  // Set in the scene.
  engine::Collider* left = nullptr;
  engine::Collider* right = nullptr;
  engine::Transform* coinsPool = nullptr;

 private:
  void Init();
  void PopCoin();
  engine::Task Unpause();

  engine::Animator* animator = nullptr;
  engine::Rigidbody* thisRig = nullptr;
  engine::Transform* thisTransform = nullptr;
  engine::Vector3 setUpPosition;
  engine::Quaternion setUpRotation;
  int coinsCount = 0;
  int indexCoin = 0;
  bool pause = false;
  bool inited = false;
};

}  // namespace thunk
