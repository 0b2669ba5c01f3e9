#pragma once
// Holds the current mode and forwards level work to the mode generators. It takes the mode
// from onSwitchMode, subscribed at its creation so it runs before the rules of play; every
// launch starts in Meditation.
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"

namespace thunk {

struct PlayerData;
struct PlayerDataU2;

class Generator : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  GameMode GetGeneratorMode() const { return mode; }
  // The mode changes; outside the menu the new level is built at once.
  void SwitchMode(GameMode newMode);
  // Builds the current mode's level and fires onFirstGeneration with its spawn platform.
  // Until the mode generators build their rows, every mode but EndlessMultiPlayer plays on
  // the test level's row and spawns on `spawnPlatform`.
  void GenerateStart();
  // Race resumes at its last platform (once it exists); every other mode builds anew.
  void RespawnGenerator();

  // The spawn platform of the test level, set in the scene.
  engine::Ref<engine::GameObject> spawnPlatform;

  GameMode mode = GameMode::Meditation;

  // The modes' saved levels, kept in the player records. Until the Endless and Race
  // generators exist these leave the records untouched.
  void LoadGeneratorParams(PlayerData& /*playerData*/, PlayerDataU2& /*playerDataU2*/) {}
  void SaveGeneratorParams(PlayerData& /*playerData*/, PlayerDataU2& /*playerDataU2*/) {}
  // The Endless and Race generators forget their saved level.
  void ResetData() {}
};

}  // namespace thunk
