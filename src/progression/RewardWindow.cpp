#include "progression/RewardWindow.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"

namespace thunk {

void RewardWindow::ButtonCollectGift(PrizeParams prize, std::function<void()> onClose) {
  openPrize = prize;
  onClose_ = std::move(onClose);
}

void RewardWindow::Close() {
  if (!openPrize) return;
  const PrizeParams prize = *openPrize;
  openPrize.reset();
  if (prize.prizeType == PrizeType::Money) {
    if (GameManager* gm = ServiceProvider::GameManager()) gm->SetMoney(prize.coinsAmount);
  } else if (ShopManager* shop = ServiceProvider::ShopManager()) {
    shop->GetWeapon(prize.knifeIndex, true, true);
  }
  auto action = std::move(onClose_);
  onClose_ = nullptr;
  if (action) {
    action();
    return;
  }
  GuiManager* gui = ServiceProvider::GuiManager();
  if (!gui) return;
  if (prize.prizeType == PrizeType::Money) gui->ButtonHome();
  else gui->ChangeState(GuiState::Weapons);
}

}  // namespace thunk
