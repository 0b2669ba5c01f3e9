/*
 * Handles the pop-up's two buttons with the managers looked up in Awake; both paths close the
 * window through the GUI manager.
 */
#include "services/WatchAdsLimitPopUpControl.h"

#include <cmath>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "screens/GuiManager.h"
#include "services/PushNotificationManager.h"
#include "services/RewardVideoPause.h"

namespace thunk {

void WatchAdsLimitPopUpControl::Awake() {
  guiManager_ = ServiceProvider::GuiManager();
  gameManager_ = ServiceProvider::GameManager();
  pushNotificationManager_ = ServiceProvider::PushNotificationManager();
}

void WatchAdsLimitPopUpControl::ButtonClose() {
  if (guiManager_) guiManager_->CloseWatchingVideoCD();
}

void WatchAdsLimitPopUpControl::ButtonRemind() {
  const std::string text = LocalizationManager::GetTextByKey(textId);
  if (gameManager_ && gameManager_->pdCollector) {
    // Rounding up to whole minutes keeps the reminder from being set before the pause ends: 61 s
    // left gives 2 minutes, passed on as 120 s. With -30 s left the result is 0, so nothing is
    // scheduled.
    const int minutes = static_cast<int>(std::ceil(RewardVideoPause::SecondsLeft(gameManager_->DataU2()) / 60.0));
    // A pause that is over needs no reminder.
    if (minutes > 0 && pushNotificationManager_)
      pushNotificationManager_->GachaShedule(minutes * 60.0, text, PushNotificationManager::kVideoReminderId);
    else if (minutes <= 0)
      engine::Log::Info("[WatchAdsLimitPopUpControl] the pause is over: no reminder");
  }
  // Closes in every case, also when no reminder could be scheduled.
  ButtonClose();
}

}  // namespace thunk
