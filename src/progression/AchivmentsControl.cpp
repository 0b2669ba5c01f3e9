#include "progression/AchivmentsControl.h"

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "progression/ShopRecords.h"

namespace thunk {

void AchivmentsControl::CheckWeapon(int number) {
  GameManager* gameManager = ServiceProvider::GameManager();
  if (!gameManager || !gameManager->pdCollector) return;
  ShopRecords::AddOwned(gameManager->pdCollector->playerData, number);
}

}  // namespace thunk
