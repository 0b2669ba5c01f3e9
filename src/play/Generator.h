#pragma once
// Holds the current mode and forwards level work to the mode generators.
#include "engine/scene/Component.h"

namespace thunk {

struct PlayerData;
struct PlayerDataU2;

class Generator : public engine::Component {
 public:
  // The modes' saved levels, kept in the player records. Until the Endless and Race
  // generators exist these leave the records untouched.
  void LoadGeneratorParams(PlayerData& /*playerData*/, PlayerDataU2& /*playerDataU2*/) {}
  void SaveGeneratorParams(PlayerData& /*playerData*/, PlayerDataU2& /*playerDataU2*/) {}
  // The Endless and Race generators forget their saved level.
  void ResetData() {}
};

}  // namespace thunk
