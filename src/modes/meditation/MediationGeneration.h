#pragma once
// The Meditation mode's scene: one still scene for free throwing. At every start one of the
// scene's variants (its spawn stump with its own garden) is drawn, set by day or by night,
// and the weapon is put on it. Day is certain until the onboarding has passed state 30.
#include <vector>

#include "engine/math/Color.h"
#include "modes/LevelDraws.h"
#include "modes/ModeGeneration.h"

namespace engine {
class Transform;
}

namespace thunk {

class GameManager;

class MediationGeneration : public ModeGeneration {
 public:
  void Awake() override;
  void PrepareGenerator() override;
  void ResetGenerator() override;
  void GenerateStart() override;
  void SetAmbientColor() override;
  // The variant in use, else the layout's spawn platform.
  engine::GameObject* SpawnPlatform() const override;

  // Set in the scene.
  engine::Transform* meditation = nullptr;
  engine::Transform* mediationDayStump = nullptr;
  engine::Transform* mediationNightStump = nullptr;
  engine::Transform* meditationBg = nullptr;
  engine::Transform* mediationDayPart = nullptr;
  engine::Transform* mediationNightPart = nullptr;
  engine::Transform* mediationFlare = nullptr;
  engine::Transform* meditationLight = nullptr;
  engine::GameObject* mediationRootGo = nullptr;
  engine::Color meditationColor{0.5f, 0.52f, 0.6f, 1};
  LevelDraws* draws = &LevelDraws::Engine();

  std::vector<engine::Transform*> meditationPool;
  std::vector<engine::Transform*> activePool;
  // The look of the last start, for the dump and tests.
  bool night = false;
  int nights = 0;

 private:
  void GenerateMeditation();
  void SetDayOrNight(bool isNight);

  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
