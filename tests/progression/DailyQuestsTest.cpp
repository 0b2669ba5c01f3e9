// The daily quests through the real controller on the main scene: the quest day kept or drawn
// against 06:00 on the device's clock, the five kinds of progress, completion, draws and
// rerolls over small catalogues, and what reaches the stored record.
#include <gtest/gtest.h>

#include <set>

#include "DailyQuestsFixture.h"
#include "core/EventManager.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "progression/DailyQuestNotifyControl.h"
#include "progression/DailyQuestThrustTrigger.h"
#include "screens/FirstDateModule.h"

namespace test {
namespace {

using thunk::GameMode;

// Quests 34 and 45 take a name; every other id its own operation.
void Report(thunk::DailyQuestsControl& q, int id, int value = 1, const std::string& name = "Knife") {
  // Quests whose operation takes no argument ignore value and name, so a caller may pass the same
  // arguments for each id. FAIL() leaves only this helper: the calling test is marked failed but
  // runs on.
  switch (id) {
    case 0: q.ComboThrust(); break;
    case 1: q.ComboGoldenRush(); break;
    case 2: q.ComboTnt(); break;
    case 3: q.ComboRecord(); break;
    case 4: q.ArcadePlatform(value); break;
    case 5: q.ArcadeGoldenBag(); break;
    case 6: q.ArcadeCoins(); break;
    case 7: q.ArcadeThrustTV(); break;
    case 8: q.ClimbUp(value); break;
    case 9: q.ClimbCoins(); break;
    case 10: q.ClimbDrone(); break;
    case 11: q.ClimbBox(); break;
    case 12: q.ClimbRecord(); break;
    case 13: q.TargetThrust(); break;
    case 14: q.TargetIdealThrust(); break;
    case 15: q.TargetBox(); break;
    case 16: q.TargetRecord(); break;
    case 17: q.RaceCoins(); break;
    case 18: q.RaceRecord(); break;
    case 19: q.RaceLives(); break;
    case 20: q.RaceSave(); break;
    case 21: q.RaceMario(); break;
    case 22: q.FightPlatform(); break;
    case 23: q.FightWin(); break;
    case 24: q.FightCoins(); break;
    case 25: q.BoomGun(); break;
    case 26: q.BoomRocket(); break;
    case 27: q.BoomAmmo(); break;
    case 28: q.BoomTnt(); break;
    case 29: q.BoomBoard(); break;
    case 30: q.ShopBuy(); break;
    case 31: q.AchievementGet(); break;
    case 32: q.ComboDoubleThrust(); break;
    case 33: q.ComboEarnCoins(value); break;
    case 34: q.ComboDifferentKnives(name); break;
    case 35: q.ArcadeMovedStop(); break;
    case 36: q.ArcadeHelicopterKick(); break;
    case 37: q.ArcadeDeerThrust(); break;
    case 38: q.ArcadeRangeThrust(); break;
    case 39: q.ArcadeComboThrust(value); break;
    case 40: q.ClimbAttempts(); break;
    case 41: q.ClimbComboThrust(value); break;
    case 42: q.ClimbThrowUp(value); break;
    case 43: q.TargetAxeThrust(); break;
    case 44: q.TargetAimMove(); break;
    case 45: q.TargetDifferentKnives(name); break;
    case 46: q.TargetChestKick(); break;
    case 47: q.RaceScissors(); break;
    case 48: q.RaceBooth(); break;
    case 49: q.RaceFan(); break;
    case 50: q.FightModel(); break;
    case 51: q.FightRangeThrust(); break;
    case 52: q.BoomAttempts(); break;
    case 53: q.BoomComboThrust(value); break;
    case 54: q.ComboComboThrust(value); break;
    default: FAIL() << "no quest " << id;
  }
}

TEST_F(DailyQuestsTest, TheResetFollowsSixOClockOnTheDeviceClockInAnyTimeZone) {
  BootPlayer();
  struct Case {
    int hour, minute;
    int resetDay;  // of March 2026, at 06:00 local
  };
  // The boundary belongs to the new day: 5:59 on March 2 still resets that morning, while 6:00
  // sharp already points at March 3.
  const Case cases[] = {{3, 0, 2}, {5, 59, 2}, {6, 0, 3}, {23, 59, 3}, {0, 30, 3}};
  for (int offset : {0, 180, -300}) {
    for (const Case& c : cases) {
      // The offset is minutes east of UTC and is taken away from the wall-clock time below. For
      // 3:00 local, offset 180 sets the clock to 00:00 UTC and offset -300 sets it to 08:00 UTC.
      engine::Clock::Main().SetLocalOffsetMinutes(offset);
      // The UTC time that reads c.hour:c.minute on March 2 at this offset.
      engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 3, 2, c.hour, c.minute).AddSeconds(-offset * 60.0));
      // The date is put back for each case, because SetQuests keeps a day whose reset is still
      // ahead and would leave the value of the case before.
      Record().updateDate = thunk::JsonDateTime(engine::DateTime::FromParts(2026, 3, 2, c.hour, c.minute));  // equal: passed
      Quests().SetQuests();
      // The reset is stored as local wall-clock time, so the expected value is the same for all
      // three offsets.
      EXPECT_EQ(Record().updateDate.value, WallClock(2026, 3, c.resetDay, 6))
          << c.hour << ":" << c.minute << " at offset " << offset;
      EXPECT_EQ(Quests().CurrentDayQuests().size(), 3u);
    }
  }
}

TEST_F(DailyQuestsTest, AStoredDayIsKeptUntilItsResetAndSetNewQuestsDrawsAnyway) {
  // The day must be stored before BootPlayer, since the splash picks it up during start-up. Card 1
  // is marked skipped so that the new draw further down has a mark to clear.
  StoreDay({{0, 7}, {13, 3, true}, {30, 1, true, true}}, ResetAhead(), {false, true, false});
  BootPlayer();
  ASSERT_EQ(DayIds(), (std::vector<int>{0, 13, 30})) << "the splash kept the stored day on its cards";
  EXPECT_EQ(Quest(0).progress, 7);
  EXPECT_TRUE(Quest(1).completed);
  EXPECT_TRUE(Quest(2).rewarded);
  EXPECT_TRUE(Quests().comboQuestTemporyData.empty());
  EXPECT_TRUE(Quests().targetQuestTemporyData.empty());
  // Calling SetQuests again before the reset must change nothing, neither the quests nor their
  // order on the cards.
  Quests().SetQuests();
  EXPECT_EQ(DayIds(), (std::vector<int>{0, 13, 30})) << "the reset is still ahead";

  // The fixed seed makes the draw repeatable. SetNewQuests does not look at the stored date,
  // unlike SetQuests, so it draws although the reset is ahead.
  Quests().random.InitState(7);
  Quests().SetNewQuests();
  EXPECT_EQ(Record().updateDate.value, ResetAhead()) << "a new day to the next 06:00";
  EXPECT_FALSE(Record().totalRewardReceived);
  // The new draw may pick a quest of the old day again, such as 0 with its progress of 7, so the
  // reset has to reach redrawn quests too.
  for (const thunk::DailyQuest* q : Quests().CurrentDayQuests()) {
    EXPECT_EQ(q->progress, 0);
    EXPECT_FALSE(q->completed || q->rewarded);
  }
  for (const thunk::DailyQuestCardSaveData& card : Record().currentDayCards)
    EXPECT_FALSE(card.skipped) << "the marks of the old day are gone";
}

TEST_F(DailyQuestsTest, TheFiveKindsThroughTheRealOperations) {
  BootPlayer();
  // One quest stands for each kind: 0 counts calls, 41 keeps the latest value, 42 sums a sliding
  // window, 34 counts different names and 4 adds up amounts. The last number of an entry is the
  // count that completes it.
  UseCatalogue({{0, GameMode::Meditation, 10}, {41, GameMode::Trees, 5}, {42, GameMode::Trees, 5},
                {34, GameMode::Meditation, 3}, {4, GameMode::Endless, 10}});
  // The order given here is the card order, so Quest(0) to Quest(4) below are the ids 0, 41, 42,
  // 34 and 4.
  Day({0, 41, 42, 34, 4});
  thunk::DailyQuestsControl& q = Quests();

  for (int i = 0; i < 12; ++i) q.ComboThrust();
  EXPECT_EQ(Quest(0).progress, 12) << "count keeps counting";
  EXPECT_TRUE(Quest(0).completed);

  // The reports end on 1 after a 4, so a kind that kept the best value would show 4 here. None of
  // them reaches the count of 5, which leaves the quest open.
  for (int v : {3, 4, 1}) q.ClimbComboThrust(v);
  EXPECT_EQ(Quest(1).progress, 1) << "set takes the latest value";
  q.ClimbComboThrust(5);
  EXPECT_TRUE(Quest(1).completed);
  q.ClimbComboThrust(2);
  EXPECT_EQ(Quest(1).progress, 5) << "a completed set quest ignores reports";

  // The sixth value pushes the 3 out of the window, leaving 0 + 0 + 0 + 0 + 1 = 1. A plain running
  // sum would give 4.
  for (int v : {3, 0, 0, 0, 0, 1}) q.ClimbThrowUp(v);
  EXPECT_EQ(Quest(2).progress, 1) << "the window holds the last five values";
  EXPECT_FALSE(Quest(2).completed);
  // After the reset, 2 + 0 + 3 alone makes the count of 5, and the zero in between does not break
  // the run.
  q.ResetTemporyData();
  for (int v : {2, 0, 3}) q.ClimbThrowUp(v);
  EXPECT_TRUE(Quest(2).completed);

  q.ComboDifferentKnives("Knife");
  q.ComboDifferentKnives("Knife");
  q.ComboDifferentKnives("Axe");
  EXPECT_EQ(Quest(3).progress, 2) << "a known name counts once";

  q.ArcadePlatform(3);
  q.ArcadePlatform(4);
  EXPECT_EQ(Quest(4).progress, 7) << "add sums the amounts";

  // A report for a quest that is not on a card must be harmless: it neither fails nor brings quest
  // 13 into the day.
  q.TargetThrust();  // not drawn today
  EXPECT_EQ(DayIds(), (std::vector<int>{0, 41, 42, 34, 4}));
}

TEST_F(DailyQuestsTest, ACountQuestShowsItsCountAndCompletesOnceFromState37) {
  BootPlayer();
  // Entries with only an id take the defaults of Entry: Meditation, a count of 5 and a reward of
  // 100.
  UseCatalogue({{0, GameMode::Meditation, 10}, {1}, {2}});
  Day({0, 1, 2});
  // Progress is still counted in state 36; only completion is held back. The ten reports below
  // meet the count of 10 and still leave the quest open.
  Manager().firstDateModule->SetState(thunk::FirstDateState::DailyQuests);  // 36
  for (int i = 0; i < 10; ++i) Quests().ComboThrust();
  EXPECT_FALSE(Quest(0).completed) << "completion waits for state 37";
  Manager().firstDateModule->SetState(thunk::FirstDateState::DailyQuestsFinish);
  // Progress goes from 10 to 11 with this report, so completion has to accept a value above the
  // count. A test for equality would miss a quest that filled up during state 36.
  Quests().ComboThrust();
  EXPECT_TRUE(Quest(0).completed);
  Quests().ComboThrust();
  EXPECT_EQ(Quest(0).progress, 12);
  auto* toast = Quests().dailyQuestNotifyControl;
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->Active()) << "one toast at the completion";
  OpenWindow();
  // The card caps the shown progress at the count, while the quest and its record keep the real
  // 12.
  EXPECT_EQ(Window().dailyQuestCards[0].progresCount->GetText(), "10/10");
  EXPECT_EQ(Record().currentDayQuests.at(0).progress, 12);
  EXPECT_TRUE(Record().currentDayQuests.at(0).completed);
}

TEST_F(DailyQuestsTest, EachOfTheFiftyFiveOperationsMovesOnlyItsOwnQuest) {
  BootPlayer();
  // A count of 1000 keeps the quests from completing, since a completed one may ignore reports.
  // Mode None makes each entry drawable whichever modes are unlocked.
  engine::Json list = engine::Json::array();
  for (int id = 0; id <= 54; ++id)
    list.push_back({{"id", id}, {"description", "dq_0"}, {"count", 1000}, {"reward", 1}, {"mode", "None"}});
  // The day is as large as the catalogue, so the draw has to put all 55 quests on cards. Their
  // order is random, which is why the loop below compares by q.id and not by card index.
  Quests().dailyQuestsData = thunk::DailyQuestsData::FromJson({{"dailyQuestsCount", 55}, {"list", list}});
  Quests().random.InitState(3);
  Quests().SetNewQuests();
  ASSERT_EQ(Quests().CurrentDayQuests().size(), 55u);
  for (int id = 0; id <= 54; ++id) {
    std::vector<int> before;
    for (const thunk::DailyQuest* q : Quests().CurrentDayQuests()) before.push_back(q->progress);
    // The value 2 raises a quest that stands at 0 whether it sets, sums or adds. The name differs
    // for each id, so the two quests that count names always get one they have not seen.
    Report(Quests(), id, 2, "Weapon" + std::to_string(id));
    for (size_t i = 0; i < before.size(); ++i) {
      const thunk::DailyQuest& q = *Quests().CurrentDayQuests()[i];
      if (q.id == id)
        EXPECT_GT(q.progress, before[i]) << "operation " << id;
      else
        EXPECT_EQ(q.progress, before[i]) << "operation " << id << " moved quest " << q.id;
    }
  }
}

TEST_F(DailyQuestsTest, TheTriggerCountsOnlyLandingsOnANewPlatformOnItsProp) {
  BootPlayer();
  UseCatalogue({{35, GameMode::Endless}, {1}, {2}});
  Day({35, 1, 2});
  engine::GameObject* prop = world.CreateGameObject("Prop");
  auto* collider = prop->AddComponent<engine::BoxCollider>();
  engine::GameObject* other = world.CreateGameObject("Other");
  auto* otherCollider = other->AddComponent<engine::BoxCollider>();
  auto* trigger = prop->AddComponent<thunk::DailyQuestThrustTrigger>();
  // This name leads to quest 35, the one Report moves through ArcadeMovedStop, so the day needs
  // that id for the progress to show.
  trigger->questName = thunk::DailyQuestThrustTrigger::QuestName::ArcadeMovedPlatform;
  trigger->thisCollider = collider;
  Frames(1);
  // Each of these two landings meets one condition and misses the other: the right collider on an
  // old platform, then a new platform with the wrong collider. Both must hold for a step.
  thunk::EventManager::NewThrust(collider, false);
  thunk::EventManager::NewThrust(otherCollider, true);
  EXPECT_EQ(Quest(0).progress, 0);
  thunk::EventManager::NewThrust(collider, true);
  EXPECT_EQ(Quest(0).progress, 1);
  prop->SetActive(false);
  thunk::EventManager::NewThrust(collider, true);
  EXPECT_EQ(Quest(0).progress, 1) << "a hidden prop does not listen";
}

TEST_F(DailyQuestsTest, DrawsOverSmallCataloguesEndAndFitTheCatalogue) {
  BootPlayer(100, false);
  // Three usable quests: a full day. Endless is closed, EndlessMultiPlayer never comes.
  UseCatalogue({{0}, {1}, {30, GameMode::None}, {4, GameMode::Endless}, {27, GameMode::EndlessMultiPlayer}});
  // Exactly three entries are usable, so each seed must give the same set and only the card order
  // may vary. Sorting takes that order out of the comparison.
  for (int seed = 0; seed < 20; ++seed) {
    Quests().random.InitState(static_cast<uint64_t>(seed));
    Quests().SetNewQuests();
    std::vector<int> ids = DayIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 30}));
  }
  EXPECT_FALSE(Quests().CanSkipQuest(0)) << "no replacement, no reroll";
  EXPECT_FALSE(Quests().SkipQuest(0));

  // Unlocking Endless widens the pool.
  Manager().pdCollector->playerDataU11.arcadeLevelUnlocked = true;
  // Quest 4 is now the only usable one outside the day, so the reroll of card 1 must bring it,
  // whatever the random state is.
  EXPECT_TRUE(Quests().CanSkipQuest(0));
  ASSERT_TRUE(Quests().SkipQuest(1));
  EXPECT_EQ(DayIds().at(1), 4);

  // Two usable quests: a day of two, logged.
  Manager().pdCollector->playerDataU11.arcadeLevelUnlocked = false;
  // Boom is still locked, which leaves 0 and 30 for a day of three. The draw has to stop at two
  // cards instead of searching on for a third.
  UseCatalogue({{0}, {4, GameMode::Boom}, {30, GameMode::None}});
  {
    engine::LogCapture log;
    Quests().SetNewQuests();
    EXPECT_EQ(DayIds().size(), 2u);
    EXPECT_TRUE(log.Contains("[DailyQuestsControl] only 2 of 3 quests can be drawn today"));
  }
  Manager().pdCollector->playerDataU11.boomLevelUnlocked = true;
  Quests().SetNewQuests();
  EXPECT_EQ(DayIds().size(), 3u) << "unlocking Boom widens the pool";
}

TEST_F(DailyQuestsTest, TenThousandDrawsAndRerollsOverTheRealCatalogueNeverRepeatOrDraw27) {
  BootPlayer();
  ASSERT_GE(Quests().dailyQuestsData.Length(), 45);
  for (GameMode m : {GameMode::Endless, GameMode::Trees, GameMode::Target, GameMode::Race, GameMode::Fight, GameMode::Boom})
    ASSERT_TRUE(Quests().CanUseModeQuest(m)) << static_cast<int>(m);
  // Meditation and None need no unlock. With at least five such quests, a player with all other
  // modes closed gets a full day of three and still has two left for rerolls.
  int usableAlways = 0;
  for (const thunk::DailyQuest& q : Quests().dailyQuestsData.list) {
    EXPECT_NE(q.id, 27);
    usableAlways += q.mode == GameMode::Meditation || q.mode == GameMode::None;
  }
  EXPECT_GE(usableAlways, 5);
  Quests().random.InitState(12345);
  std::set<int> seen;
  // Even rounds draw a whole day and odd rounds reroll one card. Rounds 1, 3 and 5 take cards 1, 0
  // and 2, so i % 3 reaches all the cards.
  for (int i = 0; i < 10'000; ++i) {
    if (i % 2 == 0) {
      Quests().SetNewQuests();
    } else {
      const int before = DayIds().at(static_cast<size_t>(i % 3));
      ASSERT_TRUE(Quests().SkipQuest(i % 3));
      EXPECT_NE(DayIds().at(static_cast<size_t>(i % 3)), before);
    }
    const std::vector<int> ids = DayIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u) << "a day never repeats a quest";
    seen.insert(ids.begin(), ids.end());
  }
  EXPECT_EQ(seen.count(27), 0u);
  // This holds only because the modes were checked as open above; the quests of a closed mode
  // would never be seen.
  EXPECT_EQ(static_cast<int>(seen.size()), Quests().dailyQuestsData.Length()) << "every quest comes up";
}

TEST_F(DailyQuestsTest, AQuestEnteringTheDayStartsFreshAndASaveKeepsProgressSinceTheLastStore) {
  BootPlayer();
  // Four quests for three cards leave exactly one candidate for each reroll, so the ids expected
  // below do not depend on the random state.
  UseCatalogue({{0, GameMode::Meditation, 50}, {1}, {2}, {3}});
  Day({0, 1, 2});
  for (int i = 0; i < 4; ++i) Quests().ComboThrust();
  // A save on focus loss or quit writes the progress no store has copied yet.
  Manager().pdCollector->SavePlayerData();
  EXPECT_EQ(StoredRecord("dailyQuestsSaveData")["currentDayQuests"][0]["progress"], 4);

  // Quest 0 leaves by a reroll and comes back by the next one: it starts at 0.
  ASSERT_TRUE(Quests().SkipQuest(0));
  EXPECT_EQ(DayIds().at(0), 3);
  // Quests 1 and 2 are on the other cards and 3 is the one being replaced, so 0 must return. Its
  // earlier progress of 4 would show here if entering the day did not reset it.
  ASSERT_TRUE(Quests().SkipQuest(0));
  EXPECT_EQ(DayIds().at(0), 0);
  EXPECT_EQ(Quest(0).progress, 0);
}

TEST_F(DailyQuestsTest, ABadCatalogueEntryIsLeftOutWithItsReason) {
  // The capture has to exist before FromJson runs, because the reasons are logged while the
  // entries are read.
  engine::LogCapture log;
  const thunk::DailyQuestsData data = thunk::DailyQuestsData::FromJson(
      {{"dailyQuestsCount", 3},
       {"list",
        {{{"id", 0}, {"description", "dq_0"}, {"count", 5}, {"reward", 10}, {"mode", "Meditation"}},
         {{"id", 0}, {"description", "dq_0"}, {"count", 5}, {"reward", 10}, {"mode", "Meditation"}},
         {{"id", 60}, {"description", "dq_0"}, {"count", 5}, {"reward", 10}, {"mode", "Meditation"}},
         {{"id", 2}, {"description", "dq_2"}, {"count", 0}, {"reward", 10}, {"mode", "Meditation"}},
         {{"id", 3}, {"description", "dq_3"}, {"count", 5}, {"reward", 10}, {"mode", "Moon"}}}}});
  // The numbers in the messages are positions in the list from 0, not ids. Each rejected entry has
  // a single fault, so each message points to one check, and of the two entries with id 0 the
  // first is kept.
  EXPECT_EQ(data.Length(), 1);
  EXPECT_TRUE(log.Contains("[DailyQuestsData] entry 1 left out: id 0 is already in the catalogue"));
  EXPECT_TRUE(log.Contains("[DailyQuestsData] entry 2 left out: id must be 0 to 54"));
  EXPECT_TRUE(log.ContainsPrefix("[DailyQuestsData] entry 3 left out: count must be"));
  EXPECT_TRUE(log.Contains("[DailyQuestsData] entry 4 left out: mode must name a game mode"));
}

}  // namespace
}  // namespace test
