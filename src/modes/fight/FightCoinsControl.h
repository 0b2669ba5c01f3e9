#pragma once
// A coin placed in a Fight level. Touched by a part of the player's weapon (layer 11) it
// flies to its target point, grows and pays its cost times the weapon's and the club's
// multipliers when the flight ends; touched by the opponent's weapon it shrinks away and pays
// nothing. Either way it then hides and stays hidden. Hiding the level mid-flight ends the
// flight unpaid: shown again, the coin is free at scale 1 where the flight left it.
#include "engine/animation/AnimationCurve.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
}

namespace thunk {

class GameManager;

class FightCoinsControl : public engine::Component {
 public:
  static constexpr int kPlayerLayer = 11;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  std::string TypeName() const override { return "FightCoinsControl"; }

  bool Taken() const { return taken; }

  // Set in the scene.
  engine::AnimationCurve moveCurve;
  engine::AnimationCurve scaleCurve;
  engine::AnimationCurve mpScaleCurve;
  engine::Transform* targetMoveTransform = nullptr;
  int cost = 1;
  float scaleFactor = 1.6f;

  // Coins paid so far, for the dump and tests.
  int paid = 0;

 private:
  engine::Task Fly();
  engine::Task Grow();
  engine::Task Shrink();

  engine::GameObject* takeEffect = nullptr;
  GameManager* gm = nullptr;
  engine::Transform* thisTransform = nullptr;
  float moveCurveLenght = 0;
  float scaleCurveLenght = 0;
  float mpScaleCurveLenght = 0;
  bool taken = false;
};

}  // namespace thunk
