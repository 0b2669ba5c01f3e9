/*
 * Writes the daily amount and opens its pop-up, then on OK credits the coins, stamps the time and
 * saves. Both managers are fetched in Awake, so nothing opens or pays before that has run.
 */
#include "progression/PremiumRewardControl.h"

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU8.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "screens/GuiManager.h"

namespace thunk {

void PremiumRewardControl::Awake() {
  gameManager = ServiceProvider::GameManager();
  guiManager = ServiceProvider::GuiManager();
}

void PremiumRewardControl::SetPremiumDailyRewardNotify() {
  if (premiumDailyRewardCoinsText)
    premiumDailyRewardCoinsText->SetText(std::to_string(premiumDailyReardCount) + " " +
                                         LocalizationManager::GetTextByKey("p_coins"));
  if (guiManager) guiManager->OpenPopUp(premiumDailyRewardPopUp.Get());
}

bool PremiumRewardControl::NoticeShown() const {
  return guiManager && guiManager->Live(premiumDailyRewardPopUp.Get());
}

void PremiumRewardControl::ButtonPremiumDailyRewardOk() {
  // A second tap while the notice closes ends here and pays nothing. Passing it also proves
  // guiManager is set, which the closing call below relies on.
  if (!NoticeShown()) return;
  SoundManager::Play("guiTap");
  if (gameManager) {
    gameManager->SetMoney(premiumDailyReardCount);
    gameManager->DataU8().awardingSubscriptionTime = JsonDateTime(engine::Clock::Main().UtcNow());
    // Saved after both the credit and the stamp, so one save carries the two together.
    if (gameManager->pdCollector) gameManager->pdCollector->SavePlayerData();
  }
  guiManager->ClosePopUp(premiumDailyRewardPopUp.Get());
}

}  // namespace thunk
