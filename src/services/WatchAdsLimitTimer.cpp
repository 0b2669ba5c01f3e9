/*
 * Each time the pop-up is enabled, starts a task that rewrites the timer text every second from
 * the player's data. When the pause has run out, the task closes the window through the pop-up's
 * own close handler.
 */
#include "services/WatchAdsLimitTimer.h"

#include <limits>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/ui/Text.h"
#include "services/RewardVideoPause.h"
#include "services/WatchAdsLimitPopUpControl.h"

namespace thunk {

void WatchAdsLimitTimer::Awake() { gameManager_ = ServiceProvider::GameManager(); }

void WatchAdsLimitTimer::OnEnable() { StartTask(Count()); }

std::string WatchAdsLimitTimer::CheckZero(int value) { return RewardVideoPause::CheckZero(value); }

engine::Task WatchAdsLimitTimer::Count() {
  const RewardVideoPause::Words words = RewardVideoPause::Words::Read();
  // Starts above the limit so that the first pass reads and shows the real time.
  double left = std::numeric_limits<double>::max();
  while (true) {
    // The test reads the value of the tick before, so the end comes a second after 1 s.
    if (left <= 1) break;
    // Without player data the count just stops, and the pop-up stays open.
    if (!gameManager_ || !gameManager_->pdCollector) co_return;
    left = RewardVideoPause::SecondsLeft(gameManager_->DataU2());
    if (timerText) timerText->SetText(RewardVideoPause::Text(left, words));
    co_await engine::WaitForSeconds(1);
  }
  if (watchAdsLimitPopUpControl) watchAdsLimitPopUpControl->ButtonClose();
}

}  // namespace thunk
