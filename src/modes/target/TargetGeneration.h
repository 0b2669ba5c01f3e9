#pragma once
// The Target mode's level: one of the scene's targets (each on its tree, its first child the
// weapon's spawn point) drawn at every start.
#include <vector>

#include "modes/LevelDraws.h"
#include "modes/ModeGeneration.h"

namespace engine {
class Transform;
}

namespace thunk {

class TargetGeneration : public ModeGeneration {
 public:
  void PrepareGenerator() override;
  void ResetGenerator() override;
  void GenerateStart() override;
  // The spawn point of the target in use.
  engine::GameObject* SpawnPlatform() const override;

  // Set in the scene.
  engine::Transform* target = nullptr;
  engine::Transform* targetLight = nullptr;
  LevelDraws* draws = &LevelDraws::Engine();

  std::vector<engine::Transform*> targetPool;
  std::vector<engine::Transform*> activePool;
};

}  // namespace thunk
