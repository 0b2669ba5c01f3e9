#include "progression/AchivmentsControl.h"

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU7.h"
#include "play/ModesManager.h"
#include "progression/AchivmentsManager.h"
#include "progression/ShopRecords.h"

namespace thunk {

void AchivmentsControl::CheckWeapon(int number) {
  GameManager* gameManager = ServiceProvider::GameManager();
  if (!gameManager || !gameManager->pdCollector) return;
  PlayerData& data = gameManager->pdCollector->playerData;
  if (!ShopRecords::AddOwned(data, number)) return;
  ModesManager* modes = ServiceProvider::ModesManager();
  if (!modes) return;
  const int owned = static_cast<int>(data.allWeapons.size()) + 1;
  if (owned >= modes->ClimbPrice()) modes->UnlockClimbMode();
  if (owned >= modes->TargetPrice()) modes->UnlockTargetMode();
  if (owned >= modes->ArcadePrice()) modes->UnlockArcadeMode();
  if (owned >= modes->FightPrice()) modes->UnlockFightMode();
}

void AchivmentsControl::CheckBoomStages() {
  GameManager* gameManager = ServiceProvider::GameManager();
  AchivmentsManager* manager = ServiceProvider::AchivmentsManager();
  if (!gameManager || !manager) return;
  const int level = gameManager->DataU7().boomLevel;
  for (int index = kFirstBoomStage; index <= kLastBoomStage; ++index)
    if (const std::optional<int> target = manager->Target(index); target && *target <= level)
      manager->NewAchivment(index, true);
}

}  // namespace thunk
