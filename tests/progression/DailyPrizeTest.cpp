// The daily prize calendar in the whole game headless with the real shop and an ad-front
// double: which cell a claim pays, when the prize is due, the restart of a calendar whose last
// claim lies ahead of the clock, the coin tiers, the triple and repeated taps, the layout of
// claimed, today and future cells, and the countdown's digits.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameSceneFixture.h"
#include "core/records/JsonDateTime.h"
#include "core/records/PlayerDataU4.h"
#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/RecordingAdsDevice.h"
#include "core/records/PlayerData.h"
#include "progression/DailyPrizeControl.h"
#include "progression/DailyPrizeTimer.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::GuiState;
using thunk::PrizeType;
using thunk::platform::AdFormat;

constexpr long long kTicksPerSecond = 10'000'000;

// Most tests boot through BootAt, then move the saved stamp or call Init on the live calendar, so
// several days can be played without a restart. Waits are counted in frames, and a test that reads
// coins or the screen state too early sees the values from before the flight.
class DailyPrizeTest : public GameSceneTest {
 protected:
  DailyPrizeTest() : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()) {
    thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
  }
  // A returning player who claimed `day` prizes, the last `secondsAgo` before now.
  void BootAt(int day, long long secondsAgo) {
    // A negative secondsAgo puts the last claim ahead of the clock: -13 * 3600 means 13 hours in
    // the future. The day is the number of prizes already claimed, so it is also the zero-based
    // number of the next claim.
    StoreReturningPlayer(100);
    const long long stamp = thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value - secondsAgo * kTicksPerSecond;
    StoreRecord("save5", {{"dailyPrizeDay", day}, {"dailyPrizeLastDay", {{"value", stamp}}}});
    Boot(5);
  }
  thunk::DailyPrizeControl& Calendar() { return *thunk::ServiceProvider::DailyPrizeControl(); }
  thunk::GuiManager& Gui() { return *Manager().guiManager; }
  // Tests take the calendar's length from its data, so that only the first test limits how long it
  // may be.
  int N() { return Calendar().prizeData.Length(); }
  thunk::PlayerDataU4& U4() { return Manager().DataU4(); }
  // Get, then the plain take, and the flight and close.
  void Claim() {
    // The second wait is needed because the payment and the screen change come at the end of the
    // flight, not at the tap.
    Calendar().ButtonCollectGift();
    Frames(80);  // the take buttons fade in
    Calendar().ButtonGetGift();
    Frames(160);
  }

  thunk::platform::RecordingAdsDevice& ads;
};

TEST_F(DailyPrizeTest, TheCalendarHasWeaponAndCoinCellsOfEveryTier) {
  // Two days since the last claim makes a prize due, so the calendar opens at boot.
  BootAt(0, 2 * 86400);
  const int n = N();
  ASSERT_GE(n, 7);
  ASSERT_LE(n, 14);
  std::set<int> weapons;
  bool small = false, medium = false, big = false;
  for (int i = 0; i < n; ++i) {
    const thunk::DailyPrizeItem& item = Calendar().prizeData[i];
    // insert reports false for a weapon already seen, which fails the test on a duplicate. The
    // else on the next line belongs to this if, because gtest's macros guard against a dangling
    // else. The tiers there are up to 400, 401 to 1000, and above 1000.
    if (item.type == PrizeType::Knife) EXPECT_TRUE(weapons.insert(item.knifeIndex).second) << "one cell per weapon";
    else small |= item.moneyAmount <= 400, medium |= item.moneyAmount > 400 && item.moneyAmount <= 1000, big |= item.moneyAmount > 1000;
    // The last cell may lack an arrow, as there is no cell after it to point to.
    EXPECT_TRUE(item.giftImage && item.borderImage && item.checkImage && item.maskImage &&
                (item.arrowImage || i == n - 1) && item.coinsCountText && item.statusText)
        << "cell " << i << " has its named parts";
  }
  EXPECT_EQ(weapons, (std::set<int>{60, 61, 62, 63, 64, 65}));
  EXPECT_TRUE(small && medium && big);
}

// Claim k pays cell k mod n; from the second pass on a weapon cell pays its coins.
TEST_F(DailyPrizeTest, EachClaimPaysItsCellAndASecondPassPaysWeaponCellsAsCoins) {
  BootAt(0, 2 * 86400);
  const int n = N();
  int weaponCell = -1;
  for (int i = 0; i < n && weaponCell < 0; ++i)
    if (Calendar().prizeData[i].type == PrizeType::Knife) weaponCell = i;
  ASSERT_GE(weaponCell, 0);
  const thunk::DailyPrizeItem& w = Calendar().prizeData[weaponCell];
  const thunk::DailyPrizeItem& c0 = Calendar().prizeData[0];
  // For a money case the weapon is -1 and for a weapon case the coins are 0; these are fillers
  // that the loop does not compare. With 7 cells and the first weapon in cell 2, the days would be
  // 0, 2, 7 and 9, and day 9 falls on cell 2 again but pays coins.
  struct Case {
    int day;
    PrizeType type;
    int coins, weapon;
  } cases[] = {{0, PrizeType::Money, c0.moneyAmount, -1},
               {weaponCell, PrizeType::Knife, 0, w.knifeIndex},
               {n, PrizeType::Money, c0.moneyAmount, -1},
               {n + weaponCell, PrizeType::Money, w.moneyAmount, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    Calendar().Init(c.day, true);
    EXPECT_EQ(Calendar().GetCurDayGiftType().prizeType, c.type);
    if (c.type == PrizeType::Money) EXPECT_EQ(Calendar().GetCurDayGiftType().coinsAmount, c.coins);
    else EXPECT_EQ(Calendar().GetCurDayGiftType().knifeIndex, c.weapon);
  }
  // The second pass's weapon cell is drawn as coins, its day label continues the count.
  const thunk::DailyPrizeItem& cell = Calendar().prizeData[weaponCell];
  // Relies on the loop having ended with the second-pass weapon case, as the cells still show the
  // last Init.
  EXPECT_TRUE(cell.coinsCountText->Enabled());
  EXPECT_EQ(cell.coinsCountText->GetText(), std::to_string(cell.moneyAmount));
  Calendar().Init(n, true);
  // Labels count from one and do not start over: on day n the next cell is claim n + 1 counting
  // from zero, shown as n + 2. With 7 cells that is "Day 9".
  EXPECT_EQ(Calendar().prizeData[1].statusText->GetText(), "Day " + std::to_string(n + 2));
}

TEST_F(DailyPrizeTest, ClaimedTodayAndFutureCellsAreDrawnApart) {
  // Three claims made: cells 0 to 2 are claimed, cell 3 is today's and cell 4 is still to come,
  // labelled "Day 5". The loop checks both ends of the claimed range.
  BootAt(3, 2 * 86400);
  ASSERT_EQ(Gui().GetCurrentGuiState(), GuiState::DailyPrize);
  auto& items = Calendar().prizeData;
  for (int i : {0, 2}) {
    EXPECT_TRUE(items[i].checkImage->Enabled()) << i;
    EXPECT_EQ(items[i].statusText->GetText(), "Claimed");
    EXPECT_FALSE(items[i].animator->Enabled());
  }
  EXPECT_FALSE(items[3].checkImage->Enabled());
  EXPECT_TRUE(items[3].animator->Enabled()) << "today pulses";
  EXPECT_EQ(items[3].statusText->GetText(), "Today");
  EXPECT_FALSE(items[4].checkImage->Enabled());
  EXPECT_EQ(items[4].statusText->GetText(), "Day 5");
  EXPECT_TRUE(Calendar().buttonGet->ActiveSelf());
  EXPECT_FALSE(Calendar().buttonOk->ActiveSelf());
  // Viewing with nothing claimed (and no prize due): every cell lies ahead, weapon cells as weapons.
  U4().dailyPrizeLastDay = thunk::JsonDateTime(engine::Clock::Main().UtcNow().AddSeconds(-3600));
  // Day -1 puts today before the first cell, so no cell counts as claimed or current and the
  // labels run from "Day 1".
  Calendar().Init(-1, false);
  for (int i = 0; i < N(); ++i) {
    EXPECT_FALSE(items[i].checkImage->Enabled()) << i;
    EXPECT_EQ(items[i].statusText->GetText(), "Day " + std::to_string(i + 1));
    if (items[i].type == PrizeType::Knife) {
      EXPECT_FALSE(items[i].coinsCountText->Enabled()) << i;
    }
  }
  // With nothing to claim, the OK button and the countdown are shown.
  EXPECT_TRUE(Calendar().buttonOk->ActiveSelf());
  EXPECT_TRUE(Calendar().timerGo->ActiveSelf());
}

TEST_F(DailyPrizeTest, ThePrizeIsDueAfterAWholeDayAndNotAMinuteBefore) {
  BootAt(2, 23 * 3600 + 59 * 60);
  EXPECT_NE(Gui().GetCurrentGuiState(), GuiState::DailyPrize) << "23 h 59 min";
  // Asks for the calendar directly as well, so the refusal is shown to lie in ShowDailyPrize and
  // not only in the boot.
  Gui().ShowDailyPrize();
  EXPECT_NE(Gui().GetCurrentGuiState(), GuiState::DailyPrize);
  // Exactly 24 hours already counts as due. The stamp is moved in place, without another boot.
  U4().dailyPrizeLastDay = thunk::JsonDateTime(engine::Clock::Main().UtcNow().AddDays(-1));
  Gui().ShowDailyPrize();
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::DailyPrize) << "24 h";
  EXPECT_TRUE(Calendar().buttonGet->ActiveSelf());
}

// A last claim two whole days ahead of the clock restarts the calendar; one day 23 hours does not.
TEST_F(DailyPrizeTest, AClaimTwoDaysAheadOfTheClockRestartsTheCalendarAndLocksItsWeapons) {
  // 172800 - 3600 - 60 = 169140 seconds ahead, which is 46 hours 59 minutes.
  BootAt(5, -(2 * 86400 - 3600 - 60));  // 1 day 22 h 59 min ahead: no restart
  Calendar().CheckTime();
  EXPECT_EQ(U4().dailyPrizeDay, 5);
  thunk::ShopManager& shop = *thunk::ServiceProvider::ShopManager();
  // Opens a daily-gift weapon first, so that the restart has something to lock and the last check
  // means something.
  shop.SetNew(60);
  ASSERT_TRUE(shop.Exists(60));
  // 47 hours ahead is only one whole day, so the calendar must stay. The next stamp, 48 hours
  // ahead, is the first to make two.
  U4().dailyPrizeLastDay = thunk::JsonDateTime(engine::Clock::Main().UtcNow().AddSeconds(2 * 86400 - 3600));
  Calendar().CheckTime();
  EXPECT_EQ(U4().dailyPrizeDay, 5) << "1 day 23 h ahead changes nothing";
  U4().dailyPrizeLastDay = thunk::JsonDateTime(engine::Clock::Main().UtcNow().AddDays(2));
  Calendar().CheckTime();
  EXPECT_EQ(U4().dailyPrizeDay, 0);
  // The restart writes a fixed early stamp, not the current time.
  EXPECT_EQ(U4().dailyPrizeLastDay.value, thunk::JsonDateTime::Year2000FileTime);
  EXPECT_FALSE(shop.Exists(60)) << "the daily-gift weapons close again";
}

TEST_F(DailyPrizeTest, CoinPrizesPickTheirTierByTheUntripledAmount) {
  BootAt(0, 2 * 86400);
  struct Case {
    int coins;
    const char* trigger;
  } cases[] = {{400, "small"}, {401, "medium"}, {1000, "medium"}, {1001, "big"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // Changes the loaded cell itself and then calls Init, so each amount is tried on the same
    // first cell. The amounts lie on both sides of the limits at 400 and 1000.
    Calendar().prizeData[0].moneyAmount = c.coins;
    Calendar().Init(0, true);
    // Cleared after Init, so the last trigger read below comes from this case's collect tap. The
    // emptiness check must stop the test before back() is called on an empty log.
    Calendar().coinsAnimator->ClearTriggerLog();
    Calendar().ButtonCollectGift();
    ASSERT_FALSE(Calendar().coinsAnimator->TriggerLog().empty());
    EXPECT_EQ(Calendar().coinsAnimator->TriggerLog().back(), c.trigger);
  }
}

TEST_F(DailyPrizeTest, AClaimPaysOnceAfterItsFlightAndIsSavedAtTheTake) {
  BootAt(0, 2 * 86400);
  const int coins = Calendar().prizeData[0].moneyAmount;
  Calendar().ButtonCollectGift();
  Frames(80);
  Calendar().ButtonGetGift();
  // The repeated taps arrive in the same frame, while the first take is still running, and must
  // not start another payment.
  Calendar().ButtonGetGift();
  Calendar().ButtonCollectGift();
  // The claim is stored before the coins arrive: the day count is already 1 while the balance is
  // still 100, and the payment lands during the 160 frames that follow.
  EXPECT_EQ(StoredRecord("save5").value("dailyPrizeDay", 0), 1) << "saved at the take";
  EXPECT_EQ(Manager().Coins(), 100) << "the coins fly first";
  Frames(160);
  EXPECT_EQ(Manager().Coins(), 100 + coins);
  EXPECT_EQ(U4().dailyPrizeDay, 1);
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::GamePlay);
  // One more tap after the calendar has closed, where the earlier ones came during the flight.
  Calendar().ButtonGetGift();
  Frames(160);
  EXPECT_EQ(Manager().Coins(), 100 + coins) << "repeated taps pay once";
}

// The triple pays three times with a loaded video and with ads removed, shows no video, and
// is kept when neither holds.
TEST_F(DailyPrizeTest, TheTriplePaysThreeTimesWithAVideoOrAdsRemovedAndWaitsOtherwise) {
  BootAt(0, 2 * 86400);
  const int coins = Calendar().prizeData[0].moneyAmount;
  Calendar().ButtonCollectGift();
  Frames(80);
  EXPECT_TRUE(Calendar().loadingGo->ActiveSelf()) << "no video yet";
  // With no video ready and ads not removed, the tap must leave the claim open. If it set
  // alreadyGetX3, the triple could not be taken when a video turns up.
  Calendar().ButtonGetGiftX3();
  EXPECT_FALSE(Calendar().alreadyGetX3) << "did nothing, so it stays";
  ads.SetReady(AdFormat::Rewarded);
  // Gives the pop-up time to notice the loaded video and show the triple button.
  Frames(2);
  EXPECT_TRUE(Calendar().buttonCollectX3->ActiveSelf());
  // Remembers the last show, so an unchanged value after the take proves that none was started.
  const int shows = ads.LastShow();
  Calendar().ButtonGetGiftX3();
  Frames(160);
  EXPECT_EQ(Manager().Coins(), 100 + 3 * coins);
  EXPECT_EQ(ads.LastShow(), shows) << "no video shown";

  // Ads removed, no video: the next day triples too.
  ads.SetReady(AdFormat::Rewarded, false);
  // The video was withdrawn just above, so removed ads are now the only ground for the triple.
  Manager().Data().noAds = true;
  // Moves the last claim back a day, which makes the next prize, cell 1, due without a restart.
  U4().dailyPrizeLastDay = thunk::JsonDateTime(engine::Clock::Main().UtcNow().AddDays(-1));
  Gui().ShowDailyPrize();
  ASSERT_EQ(Gui().GetCurrentGuiState(), GuiState::DailyPrize);
  const int second = Calendar().prizeData[1].moneyAmount;
  Calendar().ButtonCollectGift();
  Frames(80);
  Calendar().ButtonGetGiftX3();
  Frames(160);
  EXPECT_EQ(Manager().Coins(), 100 + 3 * coins + 3 * second);
}

TEST_F(DailyPrizeTest, AWeaponClaimOpensTheWeaponsScreenWithTheWeaponSelected) {
  // Two prizes are claimed, so the next one is cell 2. The ASSERT below makes sure it still holds
  // a weapon before knifeIndex is used.
  BootAt(2, 2 * 86400);
  ASSERT_EQ(Calendar().GetCurDayGiftType().prizeType, PrizeType::Knife);
  const int weapon = Calendar().GetCurDayGiftType().knifeIndex;
  Claim();
  EXPECT_EQ(Gui().GetCurrentGuiState(), GuiState::Weapons);
  // The prize's knifeIndex is used directly as the position in weaponStates.
  EXPECT_EQ(StoredRecord("save1")["weaponStates"][static_cast<size_t>(weapon)].get<int>(), 2) << "selected and saved";
  // A weapon prize adds no coins, so the starting 100 remain.
  EXPECT_EQ(Manager().Coins(), 100);
}

TEST_F(DailyPrizeTest, ARowWhoseWeaponIsNoDailyGiftIsRefusedAndPaysItsCoins) {
  // Must exist before the parsing, which is when the refusal is logged.
  engine::LogCapture log;
  const auto items = thunk::DailyPrizeItems::FromJson(engine::Json::parse(
      R"({"list": [{"type": 0, "knifeIndex": 59, "moneyAmount": 300}, {"type": 0, "knifeIndex": 65, "moneyAmount": 1}]})"));
  ASSERT_EQ(items.Length(), 2);
  EXPECT_EQ(items.list[0].type, PrizeType::Money);
  EXPECT_EQ(items.list[0].moneyAmount, 300);
  // Both rows have type 0, so the weapon index alone decides: 59 lies just below the gift weapons
  // 60 to 65 and turns into coins, while 65 stays a weapon.
  EXPECT_EQ(items.list[1].type, PrizeType::Knife);
  EXPECT_EQ(log.CountPrefix("[DailyPrizeItems] row 0: weapon 59 is not a daily gift"), 1);
}

TEST_F(DailyPrizeTest, TheCountdownShowsTotalHoursAndNeverANegativeDigit) {
  // Pads to two digits and shows a negative number as "00". Hours above 23 are kept, since the
  // countdown has no field for days.
  EXPECT_EQ(thunk::DailyPrizeTimer::CheckZero(5), "05");
  EXPECT_EQ(thunk::DailyPrizeTimer::CheckZero(-1), "00");
  EXPECT_EQ(thunk::DailyPrizeTimer::CheckZero(37), "37");
  // A claim 13 hours ahead of the clock: 37 hours to wait.
  BootAt(1, -13 * 3600);
  // Opened by its button, as no prize is due and the calendar does not open by itself.
  Gui().ButtonViewDailyPrize();
  Frames(3);
  thunk::DailyPrizeTimer* timer = world.FindObjectOfType<thunk::DailyPrizeTimer>();
  ASSERT_NE(timer, nullptr);
  // A claim 13 hours ahead plus the 24 hours that must pass after it.
  EXPECT_EQ(timer->textH->GetText(), "37");
  EXPECT_EQ(timer->textM->GetText(), "00");
}

}  // namespace
}  // namespace test
