#pragma once
// The prize pop-up of play: a coin prize found during play (the Trees drone chest, the Endless
// golden bag, the Target chest) is announced on the event bus and credited here. For now the
// amount is credited at once; the pop-up's flight comes with the rewards.
#include "engine/object/Component.h"

namespace thunk {

enum class GameMode;
class GameManager;

class PrizeCostControl : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void OnGetPrize(int& cost);
  void Restart();
  void OnMenu();
  void OnSwitchMode(GameMode mode);

  // The coins of the last announced prize.
  int lastCost = 0;
  // Pop-ups sent away by a restart, the menu or a mode switch, for the dump and tests.
  int exits = 0;

 private:
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
