#pragma once
// A collectible coin. A weapon part passing through it collects it: the coin swells, flies
// to its target point, pays its cost times the weapon's and the club's multipliers (read
// when the flight ends) and hands itself back to its owner's pool. A Fight coin has no
// owner and hides itself once it has paid.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "props/CoinsType.h"

namespace engine {
class GameObject;
}

namespace thunk {

class DroneControl;
class EndlessGeneration;
class GameManager;
class RaceGeneration;

class CoinControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool Taken() const { return taken; }

  // Set in the scene.
  CoinsType coinsType = CoinsType::Endless;
  engine::AnimationCurve moveCurve;
  engine::AnimationCurve scaleCurve;
  engine::Transform* targetMoveTransform = nullptr;
  int cost = 1;
  float scaleFactor = 1.5f;

 private:
  engine::Task Swell();
  engine::Task Fly();
  void Pay();

  engine::GameObject* particles = nullptr;
  GameManager* gm = nullptr;
  EndlessGeneration* endlessGeneration = nullptr;
  DroneControl* droneControl = nullptr;
  RaceGeneration* raceGenerator = nullptr;
  engine::Transform* thisTransform = nullptr;
  float moveCurveLenght = 0;
  float scaleCurveLenght = 0;
  bool taken = false;
};

}  // namespace thunk
