#include "core/hub/ClassProvider.h"

#include <string>

#include "engine/log/Log.h"

namespace thunk {

int ClassProvider::ReportEmptyReferences() const {
  int empty = 0;
  auto report = [&empty](const char* field, bool set) {
    if (set) return;
    ++empty;
    engine::Log::Error(std::string("[ClassProvider] reference not set in the scene: ") + field);
  };
  report("guiManager", static_cast<bool>(guiManager));
  report("generator", static_cast<bool>(generator));
  report("shopManager", static_cast<bool>(shopManager));
  report("achivmentsManager", static_cast<bool>(achivmentsManager));
  report("adsManager", static_cast<bool>(adsManager));
  report("cameraControl", static_cast<bool>(cameraControl));
  report("particlesManager", static_cast<bool>(particlesManager));
  report("soundController", static_cast<bool>(soundController));
  report("screenShooter", static_cast<bool>(screenShooter));
  report("recordShootCameraControl", static_cast<bool>(recordShootCameraControl));
  report("goldenShopControl", static_cast<bool>(goldenShopControl));
  report("gachaControl", static_cast<bool>(gachaControl));
  report("cloudStorageControl", static_cast<bool>(cloudStorageControl));
  report("premiumRewardControl", static_cast<bool>(premiumRewardControl));
  report("botsManager", static_cast<bool>(botsManager));
  report("fightGeneration", static_cast<bool>(fightGeneration));
  report("boomGeneration", static_cast<bool>(boomGeneration));
  report("languageManager", static_cast<bool>(languageManager));
  report("gameManager", static_cast<bool>(gameManager));
  report("droneControl", static_cast<bool>(droneControl));
  report("raceGeneration", static_cast<bool>(raceGeneration));
  report("rewardWindow", static_cast<bool>(rewardWindow));
  report("dailyPrizeControl", static_cast<bool>(dailyPrizeControl));
  report("pushNotificationManager", static_cast<bool>(pushNotificationManager));
  report("remoteConfigControl", static_cast<bool>(remoteConfigControl));
  report("weaponsPackRemoteHandler", static_cast<bool>(weaponsPackRemoteHandler));
  report("targetGeneration", static_cast<bool>(targetGeneration));
  report("treesGeneration", static_cast<bool>(treesGeneration));
  report("mediationGeneration", static_cast<bool>(mediationGeneration));
  report("endlessGeneration", static_cast<bool>(endlessGeneration));
  report("modesManager", static_cast<bool>(modesManager));
  report("rewardedCrossPromoControl", static_cast<bool>(rewardedCrossPromoControl));
  report("cloudSaveService", static_cast<bool>(cloudSaveService));
  report("cloudSaveWrapper", static_cast<bool>(cloudSaveWrapper));
  report("splashScreenController", static_cast<bool>(splashScreenController));
  return empty;
}

}  // namespace thunk
