// Game manager: coins, premium, club and no-ads.
#include <cstdint>
#include <limits>
#include <string>

#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/SplashScreenController.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "play/ModeTable.h"
#include "play/ModesManager.h"
#include "progression/AchivmentsControl.h"
#include "progression/PremiumRewardControl.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {
namespace {

// a + b held within the 32-bit range.
int SaturatingAdd(int a, int b) {
  // The sum is formed in 64 bits because overflow of a signed int is undefined. For example,
  // 2147483000 + 5000 gives 2147488000, which is above the int maximum, so 2147483647 comes back.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

int GameManager::Coins() const { return Data().coins; }

// The balance changes in this source all pass through here, which keeps the record, the displayed
// amount and the shop's marks in step. The value is stored as given, so callers must keep it in
// range.
void GameManager::SetCoins(int coins) {
  Data().coins = coins;
  if (guiManager) guiManager->SetCoins(coins);
  if (shopManager) shopManager->RecalcAvailable(coins);
}

void GameManager::SetMoney(int money) {
  if (money < 1) return;
  SetCoins(SaturatingAdd(Coins(), money));
  // The lifetime total saturates separately from the balance, since spending lowers only the
  // balance. The achievement check comes last, after both figures include this payment.
  DataU2().allEarnedCoins = SaturatingAdd(DataU2().allEarnedCoins, money);
  if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->CheckMoney();
}

void GameManager::SpendMoney(int money) {
  if (money == 0) return;
  if (money < 0) {
    engine::Log::Warning("[GameManager] SpendMoney refused a negative amount: " + std::to_string(money));
    return;
  }
  // An amount equal to the balance passes: 100 out of 100 leaves 0, while 101 is refused and the
  // balance stays. Nothing is returned, so a caller that must know the outcome has to compare with
  // Coins() first.
  if (money > Coins()) {
    engine::Log::Warning("[GameManager] SpendMoney refused " + std::to_string(money) + " with a balance of " +
                         std::to_string(Coins()));
    return;
  }
  SetCoins(Coins() - money);
}

void GameManager::SetPurchasedCoins(int coins) {
  if (coins < 1) return;
  // The purchased total is raised before the save below, so the saved records hold both the new
  // total and the new balance.
  Data().purchasedCoins = SaturatingAdd(Data().purchasedCoins, coins);
  SetMoney(coins);
  if (pdCollector) {
    pdCollector->SavePlayerData();
    pdCollector->SaveInCloud();
  }
}

void GameManager::CheckCoinsPurchased(int coins) {
  if (coins == Data().purchasedCoins) return;
  // The argument is a total to catch up with, not an amount to add. With 500 recorded and 800
  // passed, 300 are granted and the record becomes 800, so a repeat call with 800 pays nothing. A
  // lower total gives 0, which SetPurchasedCoins ignores, and no coins are taken back.
  const int64_t missing = static_cast<int64_t>(coins) - Data().purchasedCoins;
  SetPurchasedCoins(missing > 0 ? static_cast<int>(missing) : 0);
}

void GameManager::SetFirstDateMoney() {
  if (!modesManager || modesManager->Items().size() < 2) {
    engine::Log::Warning("[GameManager] SetFirstDateMoney: no second mode card");
    return;
  }
  const int price = modesManager->Items()[1].unlockPrice;
  // Tops the balance up to the price and leaves a richer player alone: with a price of 100, 30
  // becomes 100 and 250 stays. Using SetCoins keeps the top-up out of allEarnedCoins.
  if (Coins() < price) SetCoins(price);
}

void GameManager::CloudMessagingReward(int coins) {
  SetMoney(coins);
  if (guiManager) guiManager->ShowCloudMessagingPopUp(coins);
}

void GameManager::SetPricing() {
  SetCoins(SaturatingAdd(Coins(), price_));
  price_ = 0;
}

float GameManager::TreesFlagHeight() const { return Data().treesFlagHeight; }

void GameManager::SetTreesFlagHeight(float value) {
  if (Data().treesFlagHeight != value) Data().treesFlagHeight = value;
}

bool GameManager::IsNoAdsPurchased() const {
  return Data().noAds || ProfessionalClubActivated || PremiumActivated;
}

void GameManager::Premium(bool activate) { StartTask(WaitThenRun(true, activate)); }
void GameManager::ProfessionalClub(bool activate) { StartTask(WaitThenRun(false, activate)); }

// Checks at once, then once a frame, until the start step and the splash screen are done.
engine::Task GameManager::WaitThenRun(bool premium, bool activate) {
  auto ready = [this] {
    // Without a splash screen controller this stays false, and the requested change keeps waiting.
    return gameManagerInited && splashScreenController && splashScreenController->Completed();
  };
  if (!ready()) co_await engine::WaitUntil(ready);
  if (premium)
    activate ? PremiumActivate() : PremiumDeactivate();
  else
    activate ? ProfessionalClubActivate() : ProfessionalClubDeactivate();
}

void GameManager::PremiumActivate() {
  if (adsModule) adsModule->DisableBanner();
  if (shopManager) shopManager->GetPremiumWeapons();
  // The flag must be set before CheckPremiumDailyReward, which returns at once while it is false.
  // PremiumDeactivate clears this flag but leaves premiumWasActivated set.
  PremiumActivated = true;
  DataU8().premiumWasActivated = true;
  CheckPremiumDailyReward();
  if (guiManager) guiManager->InitAdsButtons();
}

void GameManager::PremiumDeactivate() {
  if (shopManager) shopManager->LockPremiumWeapons();
  PremiumActivated = false;
}

void GameManager::ProfessionalClubActivate() {
  if (adsModule) adsModule->DisableBanner();
  if (shopManager) shopManager->GetProfessionalClubWeapons();
  ProfessionalClubActivated = true;
  DataU5().anySubscriptionWasActivated = true;
  if (guiManager) guiManager->InitAdsButtons();
}

void GameManager::ProfessionalClubDeactivate() {
  if (shopManager) shopManager->LockProfessionalClubWeapons();
  ProfessionalClubActivated = false;
}

// The day is stamped at the notice's OK, not here: a quit with the notice open keeps it due.
void GameManager::CheckPremiumDailyReward() {
  if (!PremiumActivated || FirstDateState() <= first_date_gates::kGameOpenAbove || !premiumRewardControl) return;
  // The stamp moves only at the OK, so the reward stays due while the notice is open. This test
  // keeps a further call, such as one on regaining focus, from raising it again.
  if (premiumRewardControl->NoticeShown()) return;
  const engine::DateTime now = engine::Clock::Main().UtcNow();
  const engine::DateTime last = DataU8().awardingSubscriptionTime.ToDateTime();
  // The wait is a rolling 24 hours in UTC, not a change of calendar day: after a stamp at 20:00,
  // 19:59 the next day is too early and 20:00 is due.
  if (engine::DateTime::SecondsBetween(last, now) < 86'400.0) return;
  premiumRewardControl->SetPremiumDailyRewardNotify();
}

void GameManager::NoAdsPurchased() {
  // Set first, so that IsNoAdsPurchased() already answers true when the banner and the buttons are
  // updated.
  Data().noAds = true;
  if (adsModule) adsModule->DisableBanner();
  if (guiManager) guiManager->InitAdsButtons();
  SaveAll();
  if (gameState_ != ::thunk::GameState::GamePlay) return;
  if (const auto continueRound = ModeRowOf(GetGeneratorMode()).continueRound) continueRound(*this);
}

void GameManager::StarterPackPurchased() {
  Data().starterPack = true;
  // Paid as earned coins, so purchasedCoins is untouched and the comparison in CheckCoinsPurchased
  // is not disturbed.
  SetMoney(5000);
  if (shopManager) shopManager->GetVideoCostWeapons();
}

bool GameManager::IsStarterPackPurchase() const { return Data().starterPack; }

void GameManager::SaveAll() {
  if (pdCollector) pdCollector->SavePlayerData();
}

}  // namespace thunk
