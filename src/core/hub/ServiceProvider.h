#pragma once
// The static registry of the scene's services: one read-only accessor per service, each
// returning the reference the scene's ClassProvider holds (null when the scene left it empty).

#include "core/hub/ServiceTypes.h"

namespace thunk {

struct ServiceProvider {
  static thunk::GuiManager* GuiManager();
  static thunk::Generator* Generator();
  static thunk::ShopManager* ShopManager();
  static thunk::AchivmentsManager* AchivmentsManager();
  static thunk::AdsManager* AdsManager();
  static thunk::CameraControl* CameraControl();
  static thunk::ParticlesManager* ParticlesManager();
  static thunk::SoundController* SoundController();
  static thunk::ScreenShooter* ScreenShooter();
  static thunk::RecordShootCameraControl* RecordShootCameraControl();
  static thunk::GoldenShopControl* GoldenShopControl();
  static thunk::GachaControl* GachaControl();
  static thunk::CloudStorageControl* CloudStorageControl();
  static thunk::PremiumRewardControl* PremiumRewardControl();
  static thunk::BotsManager* BotsManager();
  static thunk::FightGeneration* FightGeneration();
  static thunk::BoomGeneration* BoomGeneration();
  static thunk::LanguageManager* LanguageManager();
  static thunk::GameManager* GameManager();
  static thunk::DroneControl* DroneControl();
  static thunk::RaceGeneration* RaceGeneration();
  static thunk::RewardWindow* RewardWindow();
  static thunk::DailyPrizeControl* DailyPrizeControl();
  static thunk::PushNotificationManager* PushNotificationManager();
  static thunk::RemoteConfigControl* RemoteConfigControl();
  static thunk::WeaponsPackRemoteHandler* WeaponsPackRemoteHandler();
  static thunk::TargetGeneration* TargetGeneration();
  static thunk::TreesGeneration* TreesGeneration();
  static thunk::MediationGeneration* MediationGeneration();
  static thunk::EndlessGeneration* EndlessGeneration();
  static thunk::ModesManager* ModesManager();
  static thunk::RewardedCrossPromoControl* RewardedCrossPromoControl();
  static thunk::CloudSaveService* CloudSaveService();
  static thunk::CloudSaveWrapper* CloudSaveWrapper();
  static thunk::SplashScreenController* SplashScreenController();
};

}  // namespace thunk
