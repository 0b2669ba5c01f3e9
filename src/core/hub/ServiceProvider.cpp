#include "core/hub/ServiceProvider.h"

#include "core/hub/ClassProvider.h"
#include "screens/GuiManager.h"
#include "play/Generator.h"
#include "progression/ShopManager.h"
#include "progression/AchivmentsManager.h"
#include "services/AdsManager.h"
#include "play/CameraControl.h"
#include "play/ParticlesManager.h"
#include "play/SoundController.h"
#include "services/ScreenShooter.h"
#include "play/RecordShootCameraControl.h"
#include "progression/GoldenShopControl.h"
#include "progression/GachaControl.h"
#include "services/CloudStorageControl.h"
#include "progression/PremiumRewardControl.h"
#include "play/BotsManager.h"
#include "modes/fight/FightGeneration.h"
#include "modes/boom/BoomGeneration.h"
#include "core/LanguageManager.h"
#include "core/hub/GameManager.h"
#include "modes/trees/DroneControl.h"
#include "modes/race/RaceGeneration.h"
#include "progression/RewardWindow.h"
#include "progression/DailyPrizeControl.h"
#include "services/PushNotificationManager.h"
#include "services/RemoteConfigControl.h"
#include "services/WeaponsPackRemoteHandler.h"
#include "modes/target/TargetGeneration.h"
#include "modes/trees/TreesGeneration.h"
#include "modes/meditation/MediationGeneration.h"
#include "modes/endless/EndlessGeneration.h"
#include "play/ModesManager.h"
#include "services/RewardedCrossPromoControl.h"
#include "services/CloudSaveService.h"
#include "services/CloudSaveWrapper.h"
#include "core/hub/SplashScreenController.h"

namespace thunk {
namespace {

// Every accessor: take the provider, initialise it, take it again and read the field.
template <class T>
T* Provided(engine::Ref<T> ClassProvider::*field) {
  ClassProvider* provider = Singleton<ClassProvider>::Instance();
  if (!provider) return nullptr;
  provider->Init();
  provider = Singleton<ClassProvider>::Instance();
  return provider ? (provider->*field).Get() : nullptr;
}

}  // namespace

thunk::GuiManager* ServiceProvider::GuiManager() { return Provided(&ClassProvider::guiManager); }
thunk::Generator* ServiceProvider::Generator() { return Provided(&ClassProvider::generator); }
thunk::ShopManager* ServiceProvider::ShopManager() { return Provided(&ClassProvider::shopManager); }
thunk::AchivmentsManager* ServiceProvider::AchivmentsManager() { return Provided(&ClassProvider::achivmentsManager); }
thunk::AdsManager* ServiceProvider::AdsManager() { return Provided(&ClassProvider::adsManager); }
thunk::CameraControl* ServiceProvider::CameraControl() { return Provided(&ClassProvider::cameraControl); }
thunk::ParticlesManager* ServiceProvider::ParticlesManager() { return Provided(&ClassProvider::particlesManager); }
thunk::SoundController* ServiceProvider::SoundController() { return Provided(&ClassProvider::soundController); }
thunk::ScreenShooter* ServiceProvider::ScreenShooter() { return Provided(&ClassProvider::screenShooter); }
thunk::RecordShootCameraControl* ServiceProvider::RecordShootCameraControl() { return Provided(&ClassProvider::recordShootCameraControl); }
thunk::GoldenShopControl* ServiceProvider::GoldenShopControl() { return Provided(&ClassProvider::goldenShopControl); }
thunk::GachaControl* ServiceProvider::GachaControl() { return Provided(&ClassProvider::gachaControl); }
thunk::CloudStorageControl* ServiceProvider::CloudStorageControl() { return Provided(&ClassProvider::cloudStorageControl); }
thunk::PremiumRewardControl* ServiceProvider::PremiumRewardControl() { return Provided(&ClassProvider::premiumRewardControl); }
thunk::BotsManager* ServiceProvider::BotsManager() { return Provided(&ClassProvider::botsManager); }
thunk::FightGeneration* ServiceProvider::FightGeneration() { return Provided(&ClassProvider::fightGeneration); }
thunk::BoomGeneration* ServiceProvider::BoomGeneration() { return Provided(&ClassProvider::boomGeneration); }
thunk::LanguageManager* ServiceProvider::LanguageManager() { return Provided(&ClassProvider::languageManager); }
thunk::GameManager* ServiceProvider::GameManager() { return Provided(&ClassProvider::gameManager); }
thunk::DroneControl* ServiceProvider::DroneControl() { return Provided(&ClassProvider::droneControl); }
thunk::RaceGeneration* ServiceProvider::RaceGeneration() { return Provided(&ClassProvider::raceGeneration); }
thunk::RewardWindow* ServiceProvider::RewardWindow() { return Provided(&ClassProvider::rewardWindow); }
thunk::DailyPrizeControl* ServiceProvider::DailyPrizeControl() { return Provided(&ClassProvider::dailyPrizeControl); }
thunk::PushNotificationManager* ServiceProvider::PushNotificationManager() { return Provided(&ClassProvider::pushNotificationManager); }
thunk::RemoteConfigControl* ServiceProvider::RemoteConfigControl() { return Provided(&ClassProvider::remoteConfigControl); }
thunk::WeaponsPackRemoteHandler* ServiceProvider::WeaponsPackRemoteHandler() { return Provided(&ClassProvider::weaponsPackRemoteHandler); }
thunk::TargetGeneration* ServiceProvider::TargetGeneration() { return Provided(&ClassProvider::targetGeneration); }
thunk::TreesGeneration* ServiceProvider::TreesGeneration() { return Provided(&ClassProvider::treesGeneration); }
thunk::MediationGeneration* ServiceProvider::MediationGeneration() { return Provided(&ClassProvider::mediationGeneration); }
thunk::EndlessGeneration* ServiceProvider::EndlessGeneration() { return Provided(&ClassProvider::endlessGeneration); }
thunk::ModesManager* ServiceProvider::ModesManager() { return Provided(&ClassProvider::modesManager); }
thunk::RewardedCrossPromoControl* ServiceProvider::RewardedCrossPromoControl() { return Provided(&ClassProvider::rewardedCrossPromoControl); }
thunk::CloudSaveService* ServiceProvider::CloudSaveService() { return Provided(&ClassProvider::cloudSaveService); }
thunk::CloudSaveWrapper* ServiceProvider::CloudSaveWrapper() { return Provided(&ClassProvider::cloudSaveWrapper); }
thunk::SplashScreenController* ServiceProvider::SplashScreenController() { return Provided(&ClassProvider::splashScreenController); }

}  // namespace thunk
