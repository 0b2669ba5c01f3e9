#pragma once
// The one golden bag of the Endless row: a landing on its platform pays its prize; a landing
// beyond it lets it go unpaid. Either way it leaves with its "hit" animation, and the generator
// places it on the next platform due to carry it.
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class Collider;
class Transform;
}  // namespace engine

namespace thunk {

class EndlessGeneration;
class GameManager;

class EndlessGoldenBagControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void CheckThrust(engine::Collider* col, bool newPlatform);
  void Exit();

  // Set in the scene.
  int bagCost = 25;
  // The length of the "hit" animation, after which the bag is hidden.
  float hitLength = 0.4f;

  bool exit = false;

 private:
  engine::Task HideAfterHit();

  engine::Transform* thisTransform_ = nullptr;
  engine::Animator* anim_ = nullptr;
  EndlessGeneration* endlessGeneration_ = nullptr;
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
