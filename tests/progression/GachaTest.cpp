// The prize chest in the whole game headless with the real shop, an ad-front double, a manual
// clock and seeded draws: the draw table, the taps, the coins credited at the flight's end, the
// weapon handed over and saved, the second chest, the skip, a clock set back, the reminder and
// the pop-ups' countdown.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "core/records/JsonDateTime.h"
#include "core/records/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "platform/RecordingLocalNotificationsDevice.h"
#include "progression/GachaControl.h"
#include "progression/PopUpGacha.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"
#include "services/AnalyticsManager.h"

namespace test {
namespace {

using thunk::GuiState;
using thunk::platform::AdFormat;
using thunk::platform::AdShow;

// The tests drive the chest through its own buttons, while platform doubles record the videos,
// reminders and attribution events it asks for. A test saves a number of openings, of weapons won
// and the time since the last spin, boots, then opens, taps, waits for the flight and answers the
// offers. The two counts decide what a draw gives, and the spin date decides whether the chest is
// ready, 30 minutes after it. The manual clock stands still while frames run, so stamps can be
// compared exactly and waits pass when a test moves the clock.
constexpr long long kTicksPerSecond = 10'000'000;

class GachaTest : public GameSceneTest {
 protected:
  // Runs before BootWith starts the game, so the doubles and the real shop are in place when the
  // scene is built.
  GachaTest()
      : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()),
        notifications(Platform().Install<thunk::platform::RecordingLocalNotificationsDevice>()),
        attribution(Platform().Install<thunk::platform::RecordingAttributionDevice>()) {
    thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
  }
  // A returning player with `opened` chests (`weapons` of them weapons), the last spin
  // `secondsAgo` before now.
  void BootWith(int opened, int weapons, long long secondsAgo = 3600) {
    StoreReturningPlayer(100);
    // The saved date is in ticks, hence the scaling. The default 3600 s is past the 30 minute
    // wait, while 10 * 60 leaves 20 minutes to go.
    const long long stamp = thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value - secondsAgo * kTicksPerSecond;
    StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}, {"gachaOpenCount", opened},
                          {"gachaWeaponsCount", weapons}, {"lastGachaSpinDate", {{"value", stamp}}}});
    Boot(5);
  }
  thunk::GachaControl& Chest() { return *thunk::ServiceProvider::GachaControl(); }
  thunk::PlayerData& Data() { return Manager().Data(); }
  // The button, then the drop.
  void Open() {
    Chest().ButtonGacha();
    Frames(45);
  }
  // Taps until the chest is collected; returns the taps.
  int TapAll() {
    int taps = 0;
    // The collecting tap turns canTapGacha off, which ends the loop. The cap of 20 keeps a chest
    // that is never collected from hanging the run.
    while (Chest().canTapGacha && taps < 20) {
      Chest().ButtonTapGacha();
      ++taps;
      Frames(3);
    }
    return taps;
  }
  // The rest of the opening: the collect, the flight, and (no video) the reminder offer.
  void Finish() { Frames(300); }

  thunk::platform::RecordingAdsDevice& ads;
  // The loot and its amount of the last chest attribution event, "" when none was sent.
  std::string Loot() {
    const thunk::AnalyticsManager* manager = thunk::AnalyticsManager::Instance();
    const auto* event = manager ? attribution.Last(manager->chestsToken) : nullptr;
    // The empty result for a missing manager, event or parameter lets a test assert that nothing
    // has been sent yet.
    if (!event || event->callbackParameters.size() < 2) return "";
    return event->callbackParameters[0].second + " " + event->callbackParameters[1].second;
  }
  thunk::platform::RecordingLocalNotificationsDevice& notifications;
  thunk::platform::RecordingAttributionDevice& attribution;
};

TEST_F(GachaTest, TheDrawFollowsTheTableOfOpeningsAndWeaponsWon) {
  BootWith(0, 0);
  // A weapon is certain at 5 openings with none won and at 15 with one won. One more weapon at the
  // same opening, as in 5 and 1, turns the draw to coins.
  struct Case {
    int opened, weapons;
    bool weapon;
  } cases[] = {{0, 0, false}, {5, 0, true}, {5, 1, false}, {15, 1, true}, {15, 2, false}, {3, 1, false}, {10, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opened << " opened, " << c.weapons << " weapons");
    // Eight seeds for each row show that the outcome there does not depend on luck.
    for (int seed = 0; seed < 8; ++seed) {
      engine::Random::Main().InitState(static_cast<uint64_t>(seed));
      // Set again for each seed, because a weapon draw raises gachaWeaponsCount and would put the
      // next draw in another row.
      Data().gachaOpenCount = c.opened;
      Data().gachaWeaponsCount = c.weapons;
      const int drawn = Chest().Draw();
      // A draw of 1 means a weapon; another value is a number of coin piles, from minCoins up to
      // the size of coins.
      EXPECT_EQ(drawn == 1, c.weapon);
      if (!c.weapon) {
        EXPECT_TRUE(drawn >= Chest().minCoins && drawn <= static_cast<int>(Chest().coins.size())) << drawn;
      }
      EXPECT_EQ(Data().gachaWeaponsCount, c.weapons + (c.weapon ? 1 : 0)) << "a weapon draw is counted";
    }
  }
  // Openings 2 to 5 without a weapon: about half of the chests hold one.
  int weapons = 0;
  for (int i = 0; i < 400; ++i) {
    // Gives 1, 2, 3 and 4 in turn, a hundred draws each.
    Data().gachaOpenCount = 1 + i % 4;
    Data().gachaWeaponsCount = 0;
    weapons += Chest().Draw() == 1;
  }
  // At even odds 400 draws give about 200 weapons with a standard deviation of 10, so the limits
  // lie five deviations away on either side.
  EXPECT_GT(weapons, 150);
  EXPECT_LT(weapons, 250);
}

TEST_F(GachaTest, ACoinChestTakesPilesPlusTwoTapsAndPaysAtTheFlightsEnd) {
  BootWith(0, 0, 3600);
  ASSERT_TRUE(Chest().canOpenGacha);
  Open();
  EXPECT_TRUE(Chest().tapToScreen->ActiveSelf()) << "the hint at the first openings";
  const int piles = Chest().stuffAmount;
  ASSERT_GE(piles, 2) << "a new player's chest holds coins";
  // Saving at the opening and not at the payment means that quitting midway cannot make the chest
  // ready again.
  EXPECT_EQ(StoredRecord("save1")["lastGachaSpinDate"]["value"].get<long long>(),
            thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value)
      << "the opening's stamp is saved at once";
  int taps = 0;
  // With 3 piles this loop makes 4 taps, and the fifth, below, collects: piles + 2.
  for (; taps < piles + 1; ++taps) {
    Chest().ButtonTapGacha();
    Frames(3);
  }
  // The piles are counted into additionalCoins first; the player's own coins change when the
  // flight ends.
  EXPECT_EQ(Chest().additionalCoins, piles * Chest().coinCost);
  EXPECT_EQ(Loot(), "") << "sent at the collect";
  Chest().ButtonTapGacha();  // collect
  ++taps;
  EXPECT_EQ(Loot(), "gold " + std::to_string(piles * Chest().coinCost));
  EXPECT_EQ(taps, piles + 2);
  EXPECT_FALSE(Chest().canTapGacha);
  bool flew = false;
  // Stops on the frame the coins change and samples the flight on the way, as a single check
  // afterwards would find it already over.
  for (int i = 0; i < 300 && Manager().Coins() == 100; ++i) {
    Frames(1);
    flew |= Chest().Flight().Flying();
  }
  EXPECT_TRUE(flew);
  EXPECT_EQ(Manager().Coins(), 100 + piles * Chest().coinCost);
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 100 + piles * Chest().coinCost);
  Finish();
  EXPECT_TRUE(Manager().guiManager->Live(Chest().popUpRemind.Get())) << "the reminder is offered";
  Chest().ButtonYes();
  ASSERT_EQ(notifications.scheduled.size(), 1u);
  EXPECT_DOUBLE_EQ(notifications.scheduled[0].delaySeconds, 30 * 60) << "30 minutes after the tap";
  Frames(150);
  EXPECT_EQ(Data().gachaOpenCount, 1);
  EXPECT_EQ(StoredRecord("save1").value("gachaOpenCount", 0), 1);
  EXPECT_NE(Manager().guiManager->GetCurrentGuiState(), GuiState::Weapons) << "a coin chest opens no weapons screen";
  EXPECT_FALSE(Chest().Opening());
}

TEST_F(GachaTest, AWeaponChestTakesThreeTapsHandsTheWeaponOverAndOpensTheWeaponsScreen) {
  // Five openings without a weapon make the draw certain, so no seed is needed.
  BootWith(5, 0, 3600);
  Open();
  ASSERT_EQ(Chest().stuffAmount, 1);
  // The same count as for coins, with a content of 1: 1 + 2 = 3 taps.
  EXPECT_EQ(TapAll(), 3);
  EXPECT_EQ(Loot(), "knife 1");
  ASSERT_GE(Chest().wonWeapon, 0);
  const int weapon = Chest().wonWeapon;
  // Read right after the collecting tap, before the flight and the reminder offer, so quitting
  // from here on does not lose the weapon.
  EXPECT_EQ(StoredRecord("save1")["weaponStates"][static_cast<size_t>(weapon)].get<int>(), 2) << "saved as it changes hands";
  EXPECT_EQ(StoredRecord("save1").value("gachaWeaponsCount", 0), 1);
  Finish();
  Chest().ButtonNo();
  Frames(150);
  EXPECT_EQ(Manager().guiManager->GetCurrentGuiState(), GuiState::Weapons);
  EXPECT_TRUE(notifications.scheduled.empty()) << "no reminder without the yes";
  EXPECT_EQ(Manager().Coins(), 100);
}

// A second chest for a video: its draw counts even when declined; a declined weapon does not
// open the weapons screen, and a won weapon followed by a coin second chest still does.
TEST_F(GachaTest, ASecondChestIsOfferedForAVideoAndItsDrawCountsWhenDeclined) {
  BootWith(5, 0, 3600);
  ads.SetReady(AdFormat::Rewarded);
  Open();
  ASSERT_EQ(Chest().stuffAmount, 1);
  TapAll();
  Frames(200);
  ASSERT_TRUE(Chest().rewardNewChest->ActiveSelf()) << "offered while a video is loaded";
  // The second draw is made before the player answers the offer, and stuffAmount already holds the
  // second chest's piles.
  EXPECT_EQ(Data().gachaWeaponsCount, 1) << "its draw (coins: one weapon already) was made";
  const int second = Chest().stuffAmount;
  EXPECT_GE(second, 2);
  Chest().ButtonRewardGachaOk();
  Frames(2);
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Frames(3);
  EXPECT_TRUE(Chest().canTapGacha);
  EXPECT_EQ(TapAll(), second + 2);
  Frames(300);
  EXPECT_EQ(Manager().Coins(), 100 + second * Chest().coinCost);
  Chest().ButtonNo();
  Frames(150);
  // The last chest held coins, so the screen has to follow from the whole opening and not from the
  // latest content.
  EXPECT_EQ(Manager().guiManager->GetCurrentGuiState(), GuiState::Weapons) << "this opening handed a weapon over";
  EXPECT_EQ(Data().gachaOpenCount, 6) << "one opening";
}

TEST_F(GachaTest, ADeclinedSecondChestStillCountsItsWeaponDraw) {
  BootWith(5, 0, 3600);
  ads.SetReady(AdFormat::Rewarded);
  Open();
  ASSERT_GE(Chest().stuffAmount, 1);
  // The first chest's content is set aside: the second chest's draw is what counts here.
  Data().gachaWeaponsCount = 0;
  // The first draw was made in Open and the second comes during these taps and frames, so the
  // count has to be zeroed between the two.
  TapAll();
  Frames(200);
  ASSERT_TRUE(Chest().rewardNewChest->ActiveSelf());
  EXPECT_EQ(Chest().stuffAmount, 1) << "the second draw at opening 6 without a weapon is a weapon";
  EXPECT_EQ(Data().gachaWeaponsCount, 1);
  Chest().ButtonRewardGachaNo();
  Frames(200);
  Chest().ButtonNo();
  Frames(150);
  EXPECT_EQ(Data().gachaWeaponsCount, 1) << "counted though not taken";
}

TEST_F(GachaTest, TheSkipMovesTheSpinBackHalfAnHourSoTheChestOpens) {
  BootWith(1, 0, 10 * 60);
  EXPECT_FALSE(Chest().canOpenGacha);
  EXPECT_FALSE(Chest().readyCounterImage->Enabled());
  ads.SetReady(AdFormat::Rewarded);
  Chest().ButtonGacha();
  ASSERT_TRUE(Manager().guiManager->Live(Chest().popUpSkip.Get()));
  EXPECT_TRUE(Chest().buttonSkipYesGo->ActiveSelf());
  const engine::DateTime before = Data().lastGachaSpinDate;
  Chest().ButtonSkipYes();
  Frames(2);
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Frames(3);
  // The new date is the first argument, so a positive 1800 means it moved back. The spin is now 40
  // minutes old instead of 10, past the wait.
  EXPECT_DOUBLE_EQ(engine::DateTime::SecondsBetween(Data().lastGachaSpinDate, before), 30 * 60);
  EXPECT_TRUE(Chest().canOpenGacha);
  EXPECT_TRUE(Chest().readyCounterImage->Enabled());
  Open();
  EXPECT_TRUE(Chest().Opening());
}

TEST_F(GachaTest, AClockSetBackAfterTheChestBecameReadyArmsAFullWait) {
  BootWith(1, 0, 3600);
  ASSERT_TRUE(Chest().canOpenGacha);
  Data().lastGachaSpinDate = engine::Clock::Main().UtcNow().AddSeconds(120);  // the clock went back
  // canOpenGacha is still true from the boot, so the press itself has to check the date again.
  Chest().ButtonGacha();
  EXPECT_FALSE(Chest().Opening()) << "nothing opens";
  EXPECT_FALSE(Chest().canOpenGacha);
  // Left 120 s ahead, the stamp would make the wait 32 minutes instead of 30.
  EXPECT_EQ(Data().lastGachaSpinDate, engine::Clock::Main().UtcNow());
  // The screen controller checks again whenever play becomes the current screen.
  engine::Clock::Main().SetManual(engine::Clock::Main().UtcNow().AddSeconds(30 * 60 - 2));
  Chest().Init();
  EXPECT_FALSE(Chest().canOpenGacha);
  // The steps add up: 1798 s is too early, and 3 more make 1801, past the 1800 needed. Init works
  // out canOpenGacha again each time.
  engine::Clock::Main().SetManual(engine::Clock::Main().UtcNow().AddSeconds(3));
  Chest().Init();
  EXPECT_TRUE(Chest().canOpenGacha) << "ready after the full wait";
}

TEST_F(GachaTest, ThePopUpsShowHoursAndMinutesAboveAnHourElseMinutesAndSecondsNeverNegative) {
  BootWith(1, 0, 10 * 60);
  EXPECT_EQ(thunk::PopUpGacha::CheckZero(-1), "00");
  EXPECT_EQ(thunk::GachaControl::GetVerifyValue(-3), "00");
  thunk::PopUpGacha& timer = *Chest().popUpSkip->GetComponent<thunk::PopUpGacha>();
  // The two fields change meaning with the wait: 3900 s reads 01 h 05 min, 309 s reads 05 min 09
  // s, and 93660 s reads 26 h 01 min, without wrapping at 24.
  struct Case {
    double remaining;
    const char *h, *m;
  } cases[] = {{3600 + 5 * 60, "01", "05"}, {5 * 60 + 9, "05", "09"}, {26 * 3600 + 60, "26", "01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remaining);
    // Works back from the wait: the chest is ready 1800 s after the stamp, so this leaves exactly
    // the remaining time. For 309 s the stamp is 1491 s old; for the two longer waits it lies
    // ahead of the clock.
    Data().lastGachaSpinDate = engine::Clock::Main().UtcNow().AddSeconds(c.remaining - 30 * 60);
    Chest().ButtonGacha();
    Frames(2);
    EXPECT_EQ(timer.gachaSpanTextH->GetText(), c.h);
    EXPECT_EQ(timer.gachaSpanTextM->GetText(), c.m);
    Chest().ButtonSkipNo();
    Frames(30);
  }
  // Ready while the pop-up shows: it closes itself.
  Data().lastGachaSpinDate = engine::Clock::Main().UtcNow().AddSeconds(-30 * 60 + 2);
  // Two seconds are left, so the chest must count as not ready for the press to lead to the skip
  // pop-up.
  Chest().canOpenGacha = false;
  Chest().ButtonGacha();
  ASSERT_TRUE(Manager().guiManager->Live(Chest().popUpSkip.Get()));
  // Three seconds pass the two that were left; the frames then let the pop-up notice it and finish
  // closing.
  engine::Clock::Main().SetManual(engine::Clock::Main().UtcNow().AddSeconds(3));
  Frames(130);
  EXPECT_FALSE(Manager().guiManager->Live(Chest().popUpSkip.Get()));
  EXPECT_TRUE(Chest().canOpenGacha);
}

}  // namespace
}  // namespace test
