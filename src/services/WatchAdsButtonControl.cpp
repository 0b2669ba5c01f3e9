/*
 * Refreshes the button's countdown once a second while the pause runs, then puts the default text
 * back. The remaining time is read again from the player's data on each tick, so the count keeps
 * no clock of its own.
 */
#include "services/WatchAdsButtonControl.h"

#include <limits>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "services/RewardVideoPause.h"

namespace thunk {

void WatchAdsButtonControl::Awake() { gameManager_ = ServiceProvider::GameManager(); }

std::string WatchAdsButtonControl::CheckZero(int value) { return RewardVideoPause::CheckZero(value); }

void WatchAdsButtonControl::OnEnable() {
  // Starting the count does not itself swap the texts to the timer.
  if (gameManager_ && gameManager_->pdCollector && RewardVideoPause::SecondsLeft(gameManager_->DataU2()) > 1)
    StartTask(Count());
  else
    SwapTexts(true);
}

void WatchAdsButtonControl::SwapTexts(bool value) {
  if (defaultTextGo) defaultTextGo->SetActive(value);
  if (timerTextGo) timerTextGo->SetActive(!value);
}

engine::Task WatchAdsButtonControl::Count() {
  const RewardVideoPause::Words words = RewardVideoPause::Words::Read();
  // The huge start value lets the first pass in, before any time has been read.
  double left = std::numeric_limits<double>::max();
  while (left > 1) {
    if (!gameManager_ || !gameManager_->pdCollector) co_return;
    left = RewardVideoPause::SecondsLeft(gameManager_->DataU2());
    if (timerText) timerText->SetText(RewardVideoPause::Text(left, words));
    // A reading of 0.6 is still shown for a second before the loop ends.
    co_await engine::WaitForSeconds(1);
  }
  SwapTexts(true);
}

}  // namespace thunk
