#pragma once
// The front of the mode generators: it holds the current mode (every launch starts in
// Meditation) and hands each level moment to the current mode's generator. It subscribes at
// its creation, before the rules of play, so on onSwitchMode the mode is already the new one
// when they read it.
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"

namespace engine {
class Collider;
}

namespace thunk {

struct PlayerData;
struct PlayerDataU2;

class Generator : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  GameMode GetGeneratorMode() const { return mode; }
  // Every generator builds its pools.
  void PrepareGenerator();
  // Hides every level, sets the ambient light (not behind the weapon collection), builds the
  // current mode's level (none for EndlessMultiPlayer) and switches the ambience.
  void GenerateStart();
  void ResetGenerator();
  void SetAmbientColor();
  // The mode changes and its idle particles show; outside the menu the level is built at once.
  void SwitchMode(GameMode newMode);
  void SetUpMode(GameMode newMode) { SwitchMode(newMode); }
  // Race resumes at its last platform; every other mode builds anew.
  void RespawnGenerator();

  // Event handlers.
  void Continue(engine::Vector3 pos, bool newTrust);
  void Restart();
  void SetThrustedPlatfom(engine::Collider* col, bool flag);

  // How many platforms the last counted stick passed, per mode.
  int GetEndlessThrustRange() const;
  int GetRaceThrustRange() const;
  int GetFightThrustRange() const;

  // The Endless and Race saved levels in the player records.
  void LoadGeneratorParams(PlayerData& playerData, PlayerDataU2& playerDataU2);
  void SaveGeneratorParams(PlayerData& playerData, PlayerDataU2& playerDataU2);
  void ResetData();

  GameMode mode = GameMode::Meditation;
};

}  // namespace thunk
