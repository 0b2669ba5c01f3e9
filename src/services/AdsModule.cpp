#include "services/AdsModule.h"

#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"
#include "engine/time/Clock.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {

void AdsModule::Awake() {
  adsManager = ServiceProvider::AdsManager();
  gameManager_ = ServiceProvider::GameManager();
}

bool AdsModule::IsRewardedVideoLoaded() {
  if (!adsManager) return false;
  if (adsManager->IsRewardedVideoLoaded()) return true;
  adsManager->CacheRewardedVideo();
  return false;
}

void AdsModule::ShowRewardedVideo(std::function<void()> callback, const std::string& placement) {
  if (gameManager_) {
    gameManager_->LockPause = true;
    gameManager_->ShowAds = true;
  }
  ++sessionWatchedRewardedVideo;
  if (adsManager) adsManager->ShowRewardVideo(std::move(callback), placement);
}

bool AdsModule::CheckVideoLimit() {
  if (!gameManager_ || !gameManager_->pdCollector || !gameManager_->rcPropertiesCollector) return true;
  const int portion = gameManager_->rcPropertiesCollector->RewardedVideoPortion();
  if (portion == 0) return true;
  PlayerDataU2& data = gameManager_->DataU2();
  const double minutes =
      engine::DateTime::SecondsBetween(data.lastRewardVideoWatching.ToDateTime(), engine::Clock::Main().UtcNow()) / 60;
  if (minutes >= data.nextRewardVideoWatchingMinutes) data.rewardVideoWatchingCount = portion;
  return data.rewardVideoWatchingCount > 0;
}

void AdsModule::ShowLimitedRewardedVideo(std::function<void()> callback, const std::string& placement) {
  if (gameManager_ && gameManager_->pdCollector) {
    PlayerDataU2& data = gameManager_->DataU2();
    data.lastRewardVideoWatching = JsonDateTime(engine::Clock::Main().UtcNow());
    if (--data.rewardVideoWatchingCount == 0 && gameManager_->rcPropertiesCollector)
      data.nextRewardVideoWatchingMinutes = gameManager_->rcPropertiesCollector->RewardedVideoPauseMinutes();
  }
  ShowRewardedVideo(std::move(callback), placement);
}

bool AdsModule::IsInterstitialLoaded() {
  return adsManager && adsManager->IsInterstitialLoaded();
}

void AdsModule::CacheInterstitial() {
  if (adsManager && !adsManager->IsInterstitialLoaded()) adsManager->CacheInterstitial();
}

void AdsModule::ShowInterstitial(const std::string& placement) {
  if (!adsManager || !adsManager->IsInterstitialLoaded()) return;
  if (gameManager_) {
    gameManager_->LockPause = true;
    gameManager_->ShowAds = true;
  }
  adsManager->ShowInterstitial(placement);
}

void AdsModule::ActivateADS() {
  if (!adsManager || !gameManager_ || gameManager_->FirstDateState() < first_date_gates::kAdsFrom) return;
  adsManager->ActivateADS();
}

void AdsModule::DisableBanner() {
  if (adsManager) adsManager->DisableBanner();
}

void AdsModule::SetAdsCD() {
  adsCD = gameManager_ && gameManager_->Data().gameVisit <= 10 ? 4 : 2;
}

}  // namespace thunk
