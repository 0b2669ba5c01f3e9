/*
 * Counts finished games and shows an interstitial once the count reaches a target taken from
 * remote config. GameOver raises the count, asks for an ad to be cached as the target nears, and
 * at the target hands over to CheckNeedShowInterstitial, which shows the ad or takes the count
 * back. The first target applies until an ad was shown or TargetComplete was called, and the
 * next-call target after that.
 */
#include "services/GameOverInterstitialModule.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "platform/Platform.h"
#include "play/GamePlayModule.h"
#include "screens/FirstDateGates.h"
#include "screens/FirstDateModule.h"
#include "services/AdsModule.h"
#include "services/GameplayKnifeRewardedControl.h"

namespace thunk {

// Tells whether a game over counts towards the ads at all. Where this is false, GameOver returns
// before counting, so those games do not bring the next ad closer.
bool GameOverPacesAds() {
  const GameManager* gm = ServiceProvider::GameManager();
  if (!gm) return false;
  const GameMode mode = gm->GetGeneratorMode();
  if (mode == GameMode::Race || mode == GameMode::Fight || mode == GameMode::Boom) return false;
  if (gm->gamePlayModule && gm->gamePlayModule->InZenCombo) return false;
  if (gm->firstDateModule && gm->firstDateModule->PrizeCondition()) return false;
  return gm->FirstDateState() > first_date_gates::kGameOpenAbove;
}

void GameOverInterstitialModule::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  interstitialGameOverData = {};
  EventManager::OnRemoteConfigFetched.Add(this, &GameOverInterstitialModule::UpdateInterstitialGameOverData);
}

void GameOverInterstitialModule::Start() { UpdateInterstitialGameOverData(); }

void GameOverInterstitialModule::OnDestroy() {
  // The event was given a pointer to this module, so it must be removed before the module is gone.
  EventManager::OnRemoteConfigFetched.Remove(this, &GameOverInterstitialModule::UpdateInterstitialGameOverData);
}

void GameOverInterstitialModule::UpdateInterstitialGameOverData() {
  const auto text = platform::Platform::Current().RemoteConfig().Value("InterstitialGameOverData");
  if (!text) return;
  const auto parsed = engine::ParseJson(*text);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Error("[GameOverInterstitialModule] InterstitialGameOverData is not a record; the last one is kept");
    return;
  }
  // Built from zeros and assigned whole, so a field missing from the new record becomes 0 and does
  // not keep its earlier value. A missing or unreadable record leaves the old data untouched.
  InterstitialGameOverData data;
  data.androidFirstCall = parsed->value("androidFirstCall", 0);
  data.androidNextCall = parsed->value("androidNextCall", 0);
  data.iosFirstCall = parsed->value("iosFirstCall", 0);
  data.iosNextCall = parsed->value("iosNextCall", 0);
  interstitialGameOverData = data;
}

void GameOverInterstitialModule::GameOver() {
  // A first call of 0 for either platform switches the pacing off on both.
  if (!GameOverPacesAds() || interstitialGameOverData.iosFirstCall == 0 || interstitialGameOverData.androidFirstCall == 0)
    return;
  const int target = alreadyFirstCall ? interstitialGameOverData.GetNextCall() : interstitialGameOverData.GetFirstCall();
  ++gameOverCount;
  needCallCount = target;
  // At least, not only equal: a remote update that lowers the target below the count still
  // brings the next interstitial.
  if (gameOverCount >= target) {
    CheckNeedShowInterstitial();
    return;
  }
  AdsModule* ads = gameManager_ ? gameManager_->adsModule.Get() : nullptr;
  if (ads && !gameManager_->IsNoAdsPurchased() && gameOverCount > target - CACHE_COUNT_DIF && !ads->IsInterstitialLoaded())
    ads->CacheInterstitial();
}

void GameOverInterstitialModule::CheckNeedShowInterstitial() {
  AdsModule* ads = gameManager_ ? gameManager_->adsModule.Get() : nullptr;
  const GameplayKnifeRewardedControl* offer = gameManager_ ? gameManager_->gameplayKnifeRewardedControl.Get() : nullptr;
  if (!ads || gameManager_->IsNoAdsPurchased() || !ads->IsInterstitialLoaded() || (offer && offer->InProgress)) {
    // Takes back this game's count so that the next one tries again: with a target of 3, the third
    // game over without a loaded ad returns the count to 2, and the fourth reaches 3 once more.
    --gameOverCount;
    return;
  }
  ShowInterstitial();
}

void GameOverInterstitialModule::ShowInterstitial() {
  if (gameManager_ && gameManager_->adsModule) gameManager_->adsModule->ShowInterstitial("GameOverVideo");
  gameOverCount = 0;
  alreadyFirstCall = true;
}

// Starts a new count as if an interstitial had just been shown, without showing one.
void GameOverInterstitialModule::TargetComplete() {
  gameOverCount = 0;
  alreadyFirstCall = true;
}

}  // namespace thunk
