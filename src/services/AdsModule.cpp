/*
 * Decides whether an ad can go on screen, sets the game's pause flags for it and passes the
 * request to the ad service or the cross-promotion control. Awake fetches the collaborators; later
 * methods check them for null and mostly do nothing, or give a default, when one is absent.
 * Rewarded requests share one running count, which picks the cross-promotion turn and the
 * first-visit target event. Weapon videos add a saved portion on top of that path: CheckVideoLimit
 * refills it and ShowLimitedRewardedVideo spends it. Interstitials either go out on request or
 * follow the countdown in ShowAds.
 */
#include "services/AdsModule.h"

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "progression/DailyPrizeControl.h"
#include "progression/GachaControl.h"
#include "progression/GoldenShopControl.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"
#include "screens/FirstDateGates.h"
#include "services/RewardedCrossPromoControl.h"

namespace thunk {

void AdsModule::Awake() {
  adsManager = ServiceProvider::AdsManager();
  guiManager = ServiceProvider::GuiManager();
  shopManager = ServiceProvider::ShopManager();
  gachaControl = ServiceProvider::GachaControl();
  goldenShopControl = ServiceProvider::GoldenShopControl();
  dailyPrizeControl = ServiceProvider::DailyPrizeControl();
  rewardedCrossPromoControl = ServiceProvider::RewardedCrossPromoControl();
  gameManager_ = ServiceProvider::GameManager();
}

// Looks one ahead: the running count does not yet include the video being asked for. With
// CrossPromoRewardedVideo() at 3, the answer can be true only while the count is 2, so that the
// third video is the clip.
bool AdsModule::NextIsCrossPromo() const {
  const RemoteConfigPropertiesCollectorModule* remote = gameManager_ ? gameManager_->rcPropertiesCollector.Get() : nullptr;
  return remote && sessionWatchedRewardedVideo + 1 == remote->CrossPromoRewardedVideo() && rewardedCrossPromoControl &&
         rewardedCrossPromoControl->IsNeedCrossPromo();
}

void AdsModule::ShowRewardedVideo(std::function<void()> callback, const std::string& placement) {
  // Must be read before the count rises below; afterwards the same question would be about the
  // following video.
  const bool crossPromo = NextIsCrossPromo();
  if (!crossPromo && !(adsManager && adsManager->IsRewardedVideoLoaded())) {
    // Nothing goes on screen: no pause comes to lock, no view to count or report.
    if (adsManager) adsManager->CacheRewardedVideo();
    return;
  }
  if (gameManager_) {
    // Both flags go up before the show call, so they already stand when the ad takes the screen.
    // This class sets them but does not clear them.
    gameManager_->LockPause = true;
    gameManager_->ShowAds = true;
  }
  ++sessionWatchedRewardedVideo;
  // The else branch needs no null check: without a cross-promotion, the early return above has
  // already ruled out a missing ad service.
  if (crossPromo)
    rewardedCrossPromoControl->ShowCrossPromoRewardedVideo(std::move(callback));
  else
    adsManager->ShowRewardVideo(std::move(callback), placement);
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  const RemoteConfigPropertiesCollectorModule* remote = gameManager_ ? gameManager_->rcPropertiesCollector.Get() : nullptr;
  // The equality lets the target event go out on one video of the run, as the count only rises
  // here. Both events below follow the show request, not a finished view, and cross-promotion
  // clips count too.
  if (analytics && gameManager_ && gameManager_->pdCollector && gameManager_->Data().gameVisit == 1 && remote &&
      sessionWatchedRewardedVideo == remote->RewardedVideoFirstSessionTarget())
    analytics->TrackRewardedVideoSessionTarget();
  if (analytics) analytics->TrackWatchRewardedVideoAttribution();
}

bool AdsModule::CheckVideoLimit() {
  // Without the records or the remote settings there is no limit to apply, so the video is
  // allowed; a portion of 0 likewise means unlimited.
  if (!gameManager_ || !gameManager_->pdCollector || !gameManager_->rcPropertiesCollector) return true;
  const int portion = gameManager_->rcPropertiesCollector->RewardedVideoPortion();
  if (portion == 0) return true;
  PlayerDataU2& data = gameManager_->DataU2();
  const double minutes =
      engine::DateTime::SecondsBetween(data.lastRewardVideoWatching.ToDateTime(), engine::Clock::Main().UtcNow()) / 60;
  // With a saved pause of 30 minutes, 29 minutes since the last limited video leave the count as
  // it was, while 30 set it back to the full portion.
  if (minutes >= data.nextRewardVideoWatchingMinutes) data.rewardVideoWatchingCount = portion;
  return data.rewardVideoWatchingCount > 0;
}

void AdsModule::ShowLimitedRewardedVideo(std::function<void()> callback, const std::string& placement) {
  // Asks the same question as ShowRewardedVideo, and before calling it, so the portion is charged
  // just when something will be shown.
  const bool shows = NextIsCrossPromo() || (adsManager && adsManager->IsRewardedVideoLoaded());
  if (shows && gameManager_ && gameManager_->pdCollector) {
    PlayerDataU2& data = gameManager_->DataU2();
    data.lastRewardVideoWatching = JsonDateTime(engine::Clock::Main().UtcNow());
    // The pause length is saved only by the video that empties the portion. From a count of 2, the
    // first video leaves 1 and keeps the old pause; the second reaches 0 and stores the current
    // setting.
    if (--data.rewardVideoWatchingCount == 0 && gameManager_->rcPropertiesCollector)
      data.nextRewardVideoWatchingMinutes = gameManager_->rcPropertiesCollector->RewardedVideoPauseMinutes();
  }
  ShowRewardedVideo(std::move(callback), placement);
}

bool AdsModule::IsRewardedVideoLoaded() {
  if (!adsManager) return false;
  if (adsManager->IsRewardedVideoLoaded()) return true;
  adsManager->CacheRewardedVideo();
  return false;
}

void AdsModule::RewardedVideoLoaded(bool available) {
  if (gachaControl) gachaControl->SetSkipButtonYes(available);
  // Without a screen manager the state falls back to Menu, which matches neither screen check
  // below; the gacha and golden shop buttons are updated on whatever screen is open.
  const GuiState screen = guiManager ? guiManager->GetCurrentGuiState() : GuiState::Menu;
  if (screen == GuiState::Weapons && shopManager) shopManager->SetWatchAdsButtonActive(available);
  if (screen == GuiState::DailyPrize && dailyPrizeControl) dailyPrizeControl->SetWatchAdsButtonActive(available);
  if (goldenShopControl) goldenShopControl->SetButtonGetCoinsRewardInteractable(available);
}

bool AdsModule::IsInterstitialLoaded() { return adsManager && adsManager->IsInterstitialLoaded(); }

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
  if (adsManager) adsManager->ActivateADS();
}

void AdsModule::EnableBanner() {
  if (adsManager) adsManager->EnableBanner();
}

void AdsModule::DisableBanner() {
  if (!adsManager) return;
  adsManager->OffBanner();
  adsManager->UpdateConsent();
}

void AdsModule::HideBanner() {
  if (adsManager) adsManager->SwapBanners(false);
}

void AdsModule::ShowBanner() {
  if (adsManager) adsManager->SwapBanners(true);
}

// The ad service's own counter, kept apart from sessionWatchedRewardedVideo.
int AdsModule::GetRewardedSessionCounter() const { return adsManager ? adsManager->rewardedSessionCounter : 0; }

// From a countdown of 4, four calls only count down and the fifth may show an ad. The call that
// finds 1 requests the load, giving the interstitial one step of lead time. At 0 the countdown
// restarts before the readiness check, so a turn with no ad loaded is skipped rather than retried
// on the next call.
void AdsModule::ShowAds() {
  if (!gameManager_ || gameManager_->IsNoAdsPurchased() || gameManager_->FirstDateState() < first_date_gates::kFinished) return;
  if (adsCD == 1 && adsManager) adsManager->CacheInterstitial();
  if (adsCD != 0) {
    --adsCD;
    return;
  }
  SetAdsCD();
  if (IsInterstitialLoaded()) ShowInterstitial("ChangeModsVideo");
}

void AdsModule::SetAdsCD() {
  // Visit 10 still gives 4 and visit 11 gives 2; with no records to read, the shorter countdown
  // applies.
  adsCD = gameManager_ && gameManager_->pdCollector && gameManager_->Data().gameVisit <= 10 ? 4 : 2;
}

void AdsModule::OfferwallAvailable() {
  if (!goldenShopControl || !goldenShopControl->buttonGetCoinsOfferwallGo) return;
  if (auto* button = goldenShopControl->buttonGetCoinsOfferwallGo->GetComponent<engine::Button>()) button->SetInteractable(true);
}

}  // namespace thunk
