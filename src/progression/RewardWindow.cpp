#include "progression/RewardWindow.h"

#include <string>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "progression/AchivmentsControl.h"
#include "progression/ShopItems.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"

namespace thunk {

void RewardWindow::Awake() {
  gameManager = ServiceProvider::GameManager();
  guiManager = ServiceProvider::GuiManager();
  shopManager = ServiceProvider::ShopManager();
}

bool RewardWindow::Valid(const PrizeParams& prize) const {
  if (prize.prizeType == PrizeType::Money) return prize.coinsAmount > 0;
  const int count = gameManager ? gameManager->GetAllWeaponsCount() : 0;
  return prize.knifeIndex >= 0 && prize.knifeIndex < count;
}

void RewardWindow::ButtonCollectGift(PrizeParams prize, std::function<void()> action) {
  if (!Valid(prize)) {
    engine::Log::Error("[RewardWindow] refused a prize outside the catalogue: " +
                       std::string(prize.prizeType == PrizeType::Money ? "coins " + std::to_string(prize.coinsAmount)
                                                                        : "weapon " + std::to_string(prize.knifeIndex)));
    if (action) action();
    return;
  }
  queue_.push_back({prize, std::move(action)});
  if (queue_.size() == 1) ShowFront();
}

void RewardWindow::ShowFront() {
  const PrizeParams& prize = queue_.front().prize;
  openPrize = prize;
  alreadyGet_ = false;
  if (guiManager) {
    guiManager->ButtonPauseOk();
    guiManager->SwitchDownButtons(GuiState::DailyPrize);
    guiManager->SetModalWindowOpened(true);
  }
  if (prize.prizeType == PrizeType::Money) {
    if (typeText) typeText->SetText(LocalizationManager::GetTextByKey("gs_earned_title"));
    if (coinsAmountText)
      coinsAmountText->SetText(std::to_string(prize.coinsAmount) + " " + LocalizationManager::GetTextByKey("p_coins"));
    SoundManager::Play("giftMoneyBig");
  } else {
    if (typeText) typeText->SetText(LocalizationManager::GetTextByKey("dp_newknife"));
    const bool named = shopManager && shopManager->shopData && prize.knifeIndex < shopManager->shopData->Length();
    if (coinsAmountText) coinsAmountText->SetText(named ? shopManager->shopData->Item(prize.knifeIndex).name : "");
    SoundManager::Play("chestPrize");
  }
  if (rewardWindowGo) rewardWindowGo->SetActive(true);
}

void RewardWindow::ButtonGetGift() {
  if (queue_.empty() || alreadyGet_) return;
  alreadyGet_ = true;
  if (guiManager) {
    guiManager->SoundTap();
    guiManager->FlashLight();
  }
  StartTask(HandOver());
}

engine::Task RewardWindow::HandOver() {
  const Gift gift = queue_.front();
  const PrizeParams& prize = gift.prize;
  if (prize.prizeType == PrizeType::Money) {
    SoundManager::Play("chestBoom");
    co_await engine::WaitForSeconds(flightTime);
    if (gameManager) gameManager->SetMoney(prize.coinsAmount);
  } else {
    SoundManager::Play("giftOut");
  }
  co_await engine::WaitForSeconds(closeDelay);

  if (prize.prizeType == PrizeType::Knife && shopManager) shopManager->SetNew(prize.knifeIndex);
  // The hand-over is saved at once: the action may leave the records unsaved for a while.
  if (gameManager && gameManager->pdCollector) gameManager->pdCollector->SavePlayerData();
  if (rewardWindowGo) rewardWindowGo->SetActive(false);
  if (guiManager) guiManager->SetModalWindowOpened(false);
  openPrize.reset();
  queue_.pop_front();
  alreadyGet_ = false;

  if (gift.action) {
    gift.action();
  } else if (guiManager) {
    guiManager->ButtonHome();
    if (prize.prizeType == PrizeType::Knife) {
      if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->SetAchievment(18);
      guiManager->ButtonWeapons();
      guiManager->SwitchDownButtons(GuiState::Weapons);
    } else {
      guiManager->SwitchDownButtons(GuiState::Menu);
    }
  }
  if (!queue_.empty()) ShowFront();
}

}  // namespace thunk
