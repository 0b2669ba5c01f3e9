// Game manager: pause, focus, quit and the session's play time. Nothing here acts before the
// player has given consent; pause and focus changes are then only logged.
#include <cmath>
#include <limits>

#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/time/Clock.h"
#include "screens/GuiManager.h"
#include "services/AdsManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsManager.h"
#include "services/CloudSaveService.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {
namespace {

const char* Flag(bool value) { return value ? "True" : "False"; }

int SaturatingAdd(int a, int64_t b) {
  const int64_t sum = a + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

// Unscaled time keeps session lengths and play time independent of any slowing or stopping of the
// scaled clock.
double GameManager::GameClock() const { return GetWorld().GetTime().unscaledTime; }

void GameManager::OnApplicationPause(bool paused) {
  engine::Log::Info(std::string("pause ") + Flag(paused));
  // A resume ends here too, so a LockPause set in the meantime is kept for the next pause.
  if (!paused || !pdCollector || !DataU6().policyAgree) return;
  // LockPause makes one pause pass without ending the session or opening the pause screen; it is
  // cleared below whether or not it was set.
  if (!LockPause) {
    EndCurrentSession();
    if (!LockPause && FirstDateState() >= first_date_gates::kBannerFrom && guiManager && guiManager->GetCurrentGuiState() == GuiState::GamePlay &&
        !guiManager->IsAnyModalWindowOpened())
      guiManager->SetPause();
  }
  LockPause = false;
}

void GameManager::OnApplicationFocus(bool focused) {
  engine::Log::Info(std::string("focus ") + Flag(focused));
  if (!pdCollector || !DataU6().policyAgree) return;
  if (focused) {
    // ShowAds suppresses the ad check for one focus gain only. The prize, premium and cloud checks
    // below still run.
    if (ShowAds)
      ShowAds = false;
    else
      StartTask(CheckNeedOnFocusAds());
    CheckNeedDailyPrizeWindow();
    if (!guiManager || guiManager->GetCurrentGuiState() != GuiState::DailyPrize) CheckPremiumDailyReward();
    CheckNeedSyncCloudTime();
    return;
  }
  SaveAll();
  // Despite its name this is the moment focus was lost, so MinutesSinceLastFocus() measures the
  // time spent away.
  LastFocusTime = engine::Clock::Main().LocalNow();
  // Requesting the ad on the way out gives it time to load before CheckNeedOnFocusAds looks for it
  // on return.
  if (!IsNoAdsPurchased() && adsManager && !adsManager->IsInterstitialLoaded()) adsManager->CacheInterstitial();
}

// Closing the desktop window quits without a focus loss first, so the records are saved
// here as well.
void GameManager::OnApplicationQuit() {
  if (pdCollector && DataU6().policyAgree) SaveAll();
}

double GameManager::MinutesSinceLastFocus() const {
  return engine::DateTime::SecondsBetween(LastFocusTime, engine::Clock::Main().LocalNow()) / 60.0;
}

engine::Task GameManager::CheckNeedOnFocusAds() {
  co_await engine::NextFrame();
  // Five minutes apply when there is no remote configuration; zero or less turns the ad off. The
  // absence must be strictly longer, so exactly 5.0 minutes shows nothing.
  const int minutes = rcPropertiesCollector ? rcPropertiesCollector->OnFocusAdsTime() : 5;
  if (minutes <= 0 || IsNoAdsPurchased()) co_return;
  if (!(MinutesSinceLastFocus() > minutes)) co_return;
  if (!adsModule) co_return;
  if (adsManager && adsManager->IsInterstitialLoaded()) {
    adsModule->ShowInterstitial("OnFocusVideo");
  } else {
    // The reward callback can run much later, so it holds a Ref and checks it again before paying
    // the single coin.
    engine::Ref<GameManager> self(this);
    adsModule->ShowRewardedVideo(
        [self] {
          if (GameManager* manager = self.Get()) manager->SetMoney(1);
        },
        "OnFocusVideo");
  }
}

void GameManager::CheckNeedDailyPrizeWindow() {
  if (guiManager && MinutesSinceLastFocus() > onFocusDailyPrizeTime) guiManager->ShowDailyPrize();
}

void GameManager::CheckNeedSyncCloudTime() {
  if (cloudSaveService && MinutesSinceLastFocus() > onFocusCloudSaveCheckTime) cloudSaveService->CheckFromCloud();
}

int GameManager::GetCurrentSessionTime() const {
  return static_cast<int>(std::nearbyint(GameClock() - lastSessionFocusTime));
}

int GameManager::GetAllGameTime() {
  // Whole seconds only; the rest stays on the clock for the next call, so frequent calls
  // lose nothing.
  const double whole = std::nearbyint(GameClock() - lastGameTimeAdd);
  DataU9().allGameTime = SaturatingAdd(DataU9().allGameTime, static_cast<int64_t>(whole));
  // The mark moves by the counted seconds, not to the current clock. From a mark of 100.0, a clock
  // of 107.4 adds 7 and leaves 0.4 for later. At 107.6 it adds 8 and the mark stands at 108.0, 0.4
  // ahead, which the next call makes up for.
  lastGameTimeAdd += whole;
  return DataU9().allGameTime;
}

void GameManager::EndCurrentSession() {
  GetAllGameTime();
  // The length must be read before lastSessionFocusTime moves to the current clock below;
  // afterwards it would come out as 0.
  DataU9().lastSessionTime = GetCurrentSessionTime();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->TrackSessionEndAttribution(DataU9().lastSessionTime);
  lastSessionFocusTime = GameClock();
}

}  // namespace thunk
