/*
 * Checks how the game manager changes the player's balance and premium state after a real boot
 * from a stored player with 100 coins. Recording doubles stand in for the screens, shop,
 * achievements and premium rewards, so each test can compare both the saved data and the calls
 * that a change set off. Amounts that make no sense must leave balance and display alone, and sums
 * stop at the largest int. Premium is granted only over later frames, so those tests step the
 * game.
 */
#include <gtest/gtest.h>

#include <limits>

#include "GameSceneFixture.h"
#include "core/hub/SplashScreenController.h"
#include "doubles/RecordingAchivmentsControl.h"
#include "doubles/RecordingPremiumRewardControl.h"
#include "doubles/RecordingShopManager.h"
#include "progression/AchivmentsControl.h"
#include "progression/PremiumRewardControl.h"
#include "progression/ShopManager.h"
#include "screens/FirstDateModule.h"
#include "doubles/RecordingGuiManager.h"
#include "screens/GuiManager.h"
#include "services/CloudSaveService.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

class GameManagerCoinsTest : public test::GameSceneTest {
 protected:
  // The player has to be stored before Boot, which loads the saved records; the tests count from
  // these 100 coins.
  void SetUp() override {
    StoreReturningPlayer(100);
    Boot();
  }
  // Recorded gives the installed double under its own type, so its counters can be read. They run
  // on from boot, which is why tests note a counter first and compare with it afterwards.
  test::RecordingGuiManager& Gui() { return Recorded<test::RecordingGuiManager>(Manager().guiManager.Get()); }
  int MoneyChecks() { return Recorded<test::RecordingAchivmentsControl>(thunk::AchivmentsControl::Instance()).moneyChecks; }
  test::RecordingShopManager& Shop() { return Recorded<test::RecordingShopManager>(Manager().shopManager.Get()); }
  int PremiumNotices() {
    return Recorded<test::RecordingPremiumRewardControl>(Manager().premiumRewardControl.Get()).notices;
  }
};

// SetMoney adds to the balance rather than setting it: 100 and 10 give 110. A positive amount also
// raises the lifetime total, refreshes the display and shop and runs one achievement check.
TEST_F(GameManagerCoinsTest, EarningAddsToTheBalanceAndTheEarnedTotal) {
  const int earned = Manager().DataU2().allEarnedCoins;
  const int checks = MoneyChecks();
  Manager().SetMoney(10);
  EXPECT_EQ(Manager().Coins(), 110);
  EXPECT_EQ(Manager().DataU2().allEarnedCoins, earned + 10);
  EXPECT_EQ(Gui().shownCoins, 110);
  EXPECT_EQ(Shop().lastRecalcCoins, 110);
  EXPECT_EQ(MoneyChecks(), checks + 1);

  const int effects = Gui().coinEffects;
  for (int amount : {0, -5}) {
    Manager().SetMoney(amount);
    EXPECT_EQ(Manager().Coins(), 110) << amount;
  }
  EXPECT_EQ(Manager().DataU2().allEarnedCoins, earned + 10);
  EXPECT_EQ(MoneyChecks(), checks + 1) << "no achievement check for nothing earned";
  EXPECT_EQ(Gui().coinEffects, effects);
}

TEST_F(GameManagerCoinsTest, SpendingRefusesNothingNegativeAndMoreThanTheBalance) {
  engine::LogCapture log;
  const int effects = Gui().coinEffects;
  Manager().SpendMoney(0);
  EXPECT_EQ(Gui().coinEffects, effects) << "spending 0 does not even refresh the display";
  Manager().SpendMoney(-5);
  Manager().SpendMoney(101);
  EXPECT_EQ(Manager().Coins(), 100);
  EXPECT_EQ(Gui().coinEffects, effects);
  // Two refusals are logged, for -5 and for 101. Spending 0 returns without a log line.
  EXPECT_EQ(log.CountPrefix("[GameManager] SpendMoney refused"), 2);
  // Spending the exact balance is allowed and leaves 0, so the refusal is for strictly more than
  // the player has.
  Manager().SpendMoney(100);
  EXPECT_EQ(Manager().Coins(), 0);
}

// Each sum would pass the int limit: kMax - 5 plus 10 is 5 too many. All three totals stop at
// kMax, where a plain addition would overflow, which is undefined for signed ints.
TEST_F(GameManagerCoinsTest, SumsSaturateInsteadOfOverflowing) {
  Manager().SetCoins(kMax - 5);
  Manager().DataU2().allEarnedCoins = kMax - 1;
  Manager().SetMoney(10);
  EXPECT_EQ(Manager().Coins(), kMax);
  EXPECT_EQ(Manager().DataU2().allEarnedCoins, kMax);
  Manager().Data().purchasedCoins = kMax - 2;
  Manager().SetPurchasedCoins(7);
  EXPECT_EQ(Manager().Data().purchasedCoins, kMax);
}

// SetPurchasedCoins takes an amount to add, while CheckCoinsPurchased takes the total ever bought
// and credits only the difference. With 50 credited, a total of 80 adds 30, and repeating or
// lowering the total adds nothing.
TEST_F(GameManagerCoinsTest, PurchasedCoinsAreCreditedOnceAndSaved) {
  for (int amount : {0, -40}) Manager().SetPurchasedCoins(amount);
  EXPECT_EQ(Manager().Data().purchasedCoins, 0);
  EXPECT_EQ(Manager().Coins(), 100);

  Manager().SetPurchasedCoins(50);
  EXPECT_EQ(Manager().Data().purchasedCoins, 50);
  EXPECT_EQ(Manager().Coins(), 150);
  // Read from storage without a save call in the test, which shows that crediting a purchase
  // writes the record itself.
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 150);

  Manager().CheckCoinsPurchased(80);  // 30 not yet credited
  EXPECT_EQ(Manager().Coins(), 180);
  Manager().CheckCoinsPurchased(10);  // below what was credited: nothing
  EXPECT_EQ(Manager().Coins(), 180);
}

TEST_F(GameManagerCoinsTest, PremiumWaitsForTheSplashScreenAndItsFirstRewardIsDueAtOnce) {
  // The test is only meaningful while the splash is still running, so it stops here if boot has
  // already finished it.
  ASSERT_FALSE(Manager().splashScreenController->Completed());
  Manager().Premium(true);
  EXPECT_FALSE(Manager().PremiumActivated);
  while (!Manager().splashScreenController->Completed()) {
    EXPECT_FALSE(Manager().PremiumActivated) << "nothing is granted before the splash completes";
    Frames(1);
  }
  // The waiting grant may run after the splash completes within a frame, so it is given one more
  // frame.
  Frames(1);
  EXPECT_TRUE(Manager().PremiumActivated);
  EXPECT_TRUE(Manager().IsNoAdsPurchased());
  EXPECT_TRUE(Manager().DataU8().premiumWasActivated);
  EXPECT_EQ(Shop().premiumGrants, 1);
  EXPECT_EQ(PremiumNotices(), 1) << "the first daily reward is due at once";

  // Switching off goes through the same call and is checked a frame later; the shop is told to
  // lock once.
  Manager().Premium(false);
  Frames(1);
  EXPECT_FALSE(Manager().PremiumActivated);
  EXPECT_EQ(Shop().premiumLocks, 1);
}

// The multiplier is 1 without the club and 3 with it. Membership also leaves a lasting mark in the
// DataU5 record that some subscription was once active.
TEST_F(GameManagerCoinsTest, ClubTriplesCoinRewardsAndCountsAsNoAds) {
  EXPECT_EQ(Manager().GetProfessionalClubCoinsMultiplier(), 1);
  Manager().ProfessionalClubActivate();
  EXPECT_EQ(Manager().GetProfessionalClubCoinsMultiplier(), 3);
  EXPECT_TRUE(Manager().IsAnyPremiumActivated());
  EXPECT_TRUE(Manager().DataU5().anySubscriptionWasActivated);
  Manager().ProfessionalClubDeactivate();
  EXPECT_FALSE(Manager().IsNoAdsPurchased());
}

}  // namespace
