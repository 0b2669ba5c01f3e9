#pragma once
// The scene object that holds the services the registry hands out. The scene builder sets
// every reference; nothing else writes them.
#include "core/hub/ServiceTypes.h"
#include "core/Singleton.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace thunk {

class ClassProvider : public engine::Component, public Singleton<ClassProvider> {
 public:
  // Sets inited on the first call; nothing else.
  void Init() { inited = true; }
  // Logs one error per reference the scene left empty; returns how many there were.
  int ReportEmptyReferences() const;

  engine::Ref<GuiManager> guiManager;
  engine::Ref<Generator> generator;
  engine::Ref<ShopManager> shopManager;
  engine::Ref<AchivmentsManager> achivmentsManager;
  engine::Ref<AdsManager> adsManager;
  engine::Ref<CameraControl> cameraControl;
  engine::Ref<ParticlesManager> particlesManager;
  engine::Ref<SoundController> soundController;
  engine::Ref<ScreenShooter> screenShooter;
  engine::Ref<RecordShootCameraControl> recordShootCameraControl;
  engine::Ref<GoldenShopControl> goldenShopControl;
  engine::Ref<GachaControl> gachaControl;
  engine::Ref<CloudStorageControl> cloudStorageControl;
  engine::Ref<PremiumRewardControl> premiumRewardControl;
  engine::Ref<BotsManager> botsManager;
  engine::Ref<FightGeneration> fightGeneration;
  engine::Ref<BoomGeneration> boomGeneration;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<GameManager> gameManager;
  engine::Ref<DroneControl> droneControl;
  engine::Ref<RaceGeneration> raceGeneration;
  engine::Ref<RewardWindow> rewardWindow;
  engine::Ref<DailyPrizeControl> dailyPrizeControl;
  engine::Ref<PushNotificationManager> pushNotificationManager;
  engine::Ref<RemoteConfigControl> remoteConfigControl;
  engine::Ref<WeaponsPackRemoteHandler> weaponsPackRemoteHandler;
  engine::Ref<TargetGeneration> targetGeneration;
  engine::Ref<TreesGeneration> treesGeneration;
  engine::Ref<MediationGeneration> mediationGeneration;
  engine::Ref<EndlessGeneration> endlessGeneration;
  engine::Ref<ModesManager> modesManager;
  engine::Ref<RewardedCrossPromoControl> rewardedCrossPromoControl;
  engine::Ref<CloudSaveService> cloudSaveService;
  engine::Ref<CloudSaveWrapper> cloudSaveWrapper;
  engine::Ref<SplashScreenController> splashScreenController;
  bool inited = false;
};

}  // namespace thunk
