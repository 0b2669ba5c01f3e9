#pragma once
// The scene's services, one line each: X(class, ClassProvider field, folder of its scene
// object). A new service is one line here; ServiceTypes, the provider's fields, the
// registry's accessors, the report of empty references and the scene builder follow the
// list, in its order (the order the scene creates them in).
#define THUNK_SERVICES(X)                                                \
  X(GuiManager, guiManager, "Screens")                                   \
  X(Generator, generator, "Play")                                        \
  X(ShopManager, shopManager, "Progression")                             \
  X(AchivmentsManager, achivmentsManager, "Progression")                 \
  X(AdsManager, adsManager, "Services")                                  \
  X(CameraControl, cameraControl, "Play")                                \
  X(ParticlesManager, particlesManager, "Play")                          \
  X(SoundController, soundController, "Core")                            \
  X(ScreenShooter, screenShooter, "Services")                            \
  X(RecordShootCameraControl, recordShootCameraControl, "Play")          \
  X(GoldenShopControl, goldenShopControl, "Progression")                 \
  X(GachaControl, gachaControl, "Progression")                           \
  X(CloudStorageControl, cloudStorageControl, "Services")                \
  X(PremiumRewardControl, premiumRewardControl, "Progression")           \
  X(BotsManager, botsManager, "Play")                                    \
  X(FightGeneration, fightGeneration, "Modes")                           \
  X(BoomGeneration, boomGeneration, "Modes")                             \
  X(LanguageManager, languageManager, "Core")                            \
  X(GameManager, gameManager, "Core")                                    \
  X(DroneControl, droneControl, "Modes")                                 \
  X(RaceGeneration, raceGeneration, "Modes")                             \
  X(RewardWindow, rewardWindow, "Progression")                           \
  X(DailyPrizeControl, dailyPrizeControl, "Progression")                 \
  X(PushNotificationManager, pushNotificationManager, "Services")        \
  X(RemoteConfigControl, remoteConfigControl, "Services")                \
  X(WeaponsPackRemoteHandler, weaponsPackRemoteHandler, "Services")      \
  X(TargetGeneration, targetGeneration, "Modes")                         \
  X(TreesGeneration, treesGeneration, "Modes")                           \
  X(MediationGeneration, mediationGeneration, "Modes")                   \
  X(EndlessGeneration, endlessGeneration, "Modes")                       \
  X(ModesManager, modesManager, "Play")                                  \
  X(RewardedCrossPromoControl, rewardedCrossPromoControl, "Services")    \
  X(CloudSaveService, cloudSaveService, "Services")                      \
  X(CloudSaveWrapper, cloudSaveWrapper, "Services")                      \
  X(SplashScreenController, splashScreenController, "Core")
