#include "play/ModesManager.h"

#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"

namespace thunk {

void ModesManager::UnlockAllModes() { SetAllFlags(true); }
void ModesManager::LockAllModes() { SetAllFlags(false); }

// Reached through the game manager, which may call this during its own creation.
void ModesManager::SetAllFlags(bool value) {
  GameManager* gameManager = ServiceProvider::GameManager();
  if (!gameManager || !gameManager->pdCollector) return;
  PlayerDataU11& modes = gameManager->DataU11();
  modes.arcadeLevelUnlocked = value;
  modes.climbLevelUnlocked = value;
  modes.targetLevelUnlocked = value;
  modes.raceLevelUnlocked = value;
  modes.boomLevelUnlocked = value;
  gameManager->DataU4().fightLevelUnlocked = value;
}

}  // namespace thunk
