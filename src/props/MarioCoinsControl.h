#pragma once
// A coin of the jumping figure. Shown by a right-side hit, it is taken by whatever its
// trigger meets first (the figure itself, so at once): it rises, flies to its target, pays
// its cost times the weapon's and the club's multipliers and hides.
#include "engine/animation/AnimationCurve.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
}

namespace thunk {

class GameManager;

class MarioCoinsControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool Taken() const { return taken; }

  // Set in the scene.
  engine::AnimationCurve moveCurve;
  engine::Transform* targetMoveTransform = nullptr;
  int cost = 1;
  float riseHeight = 15;

 private:
  engine::Task Fly();

  GameManager* gm = nullptr;
  engine::GameObject* particles = nullptr;
  engine::Transform* thisTransform = nullptr;
  float moveCurveLenght = 0;
  bool taken = false;
};

}  // namespace thunk
