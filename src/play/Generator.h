#pragma once
// Holds the current mode and forwards level work to the mode generators. It takes the mode
// from onSwitchMode, subscribed at its creation so it runs before the rules of play; every
// launch starts in Meditation.
#include "engine/scene/Component.h"
#include "play/GameMode.h"

namespace thunk {

struct PlayerData;
struct PlayerDataU2;

class Generator : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  GameMode GetGeneratorMode() const { return mode; }
  void SwitchMode(GameMode newMode);

  GameMode mode = GameMode::Meditation;

  // The modes' saved levels, kept in the player records. Until the Endless and Race
  // generators exist these leave the records untouched.
  void LoadGeneratorParams(PlayerData& /*playerData*/, PlayerDataU2& /*playerDataU2*/) {}
  void SaveGeneratorParams(PlayerData& /*playerData*/, PlayerDataU2& /*playerDataU2*/) {}
  // The Endless and Race generators forget their saved level.
  void ResetData() {}
};

}  // namespace thunk
