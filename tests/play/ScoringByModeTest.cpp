// Scoring by mode in the whole main scene: the Trees height, the Target series, the Race
// ladder with its lives, checkpoint and finish reward, the Endless platforms, and the scene's
// height ratio refused below 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlayFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU4.h"
#include "core/records/PlayerDataU7.h"
#include "core/records/PlayerDataU9.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "doubles/RecordingGuiManager.h"
#include "engine/object/Transform.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "modes/race/RaceSaveKnifeControl.h"
#include "play/ModeTable.h"

namespace {

using thunk::CoinsRatio;
using thunk::EventManager;
using thunk::GameMode;
using thunk::GameState;
using thunk::Weight;

// These tests mostly raise the stick, hit and loss events themselves instead of throwing, so
// landing points and platform counts can be chosen freely. A score exists twice:
// ActualCurrentNumberStat changes with the event, while CurrentNumberStat follows when the points
// pictures reach the counter, which is why Arrive comes before checks on the shown number. Delayed
// effects such as weapon changes, continuations and restarts need frames to be stepped. The
// Changes component records weapon changes and Target continuations for the tests to read.
class ScoringByModeTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    auto* c = world.CreateGameObject("Changes")->AddComponent<Changes>();
    c->owner = this;
    EventManager::onChangeWeapon.Add(c, &Changes::Changed);
    EventManager::onContinueTarget.Add(c, &Changes::Continued);
  }
  void Mode(GameMode mode) {
    Manager().SetNewMode(mode);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), mode);
  }
  test::RecordingGuiManager& Gui() { return Recorded<test::RecordingGuiManager>(Manager().guiManager.Get()); }
  test::RecordingDailyQuestsControl& Quests() {
    return Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }
  // Raises the stick event alone; the weapon itself is not moved, and the position matters just to
  // what the handlers read from it.
  void Stick(engine::Vector3 at = {}, bool newPlatform = true) { EventManager::KnifeThrusted(at, newPlatform); }
  // Covers the loss and the automatic restart 0.5 s later, so callers see the state of the new
  // run.
  void Lose() {
    EventManager::GameOver(&engine::Collider::Empty());
    Frames(31);
  }
  thunk::PlayerDataU2& U2() { return Manager().DataU2(); }
  // Weapon indices start at zero, so this is the highest valid one.
  int Last() { return Manager().GetAllWeaponsCount() - 1; }

  struct Changes : engine::Component {
    ScoringByModeTest* owner = nullptr;
    void Changed(int index, CoinsRatio, Weight) { owner->changedTo.push_back(index); }
    void Continued() { ++owner->continues; }
  };
  std::vector<int> changedTo;
  int continues = 0;
};

TEST_F(ScoringByModeTest, TreesScoresTheHeightInRatioUnitsAndOnlyAboveTheRunsBest) {
  Mode(GameMode::Trees);
  EXPECT_EQ(Play().coordToHeightRatio, 3) << "the scene's value";
  struct Case {
    float ratio, y;
    int height;
  } cases[] = {{3, 10.4f, 3}, {3, 8.6f, 3}, {3, 2.9f, 1}, {1, 10.4f, 10}, {2.9f, 10.4f, 5}};
  // The result is rounded, not cut: 8.6 / 3 = 2.87 scores 3. The ratio does lose its fraction: 2.9
  // acts as 2, and 10.4 / 2 = 5.2 scores 5, where 10.4 / 2.9 = 3.59 would score 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ratio << " " << c.y);
    // Clears the run's best; otherwise the lower landings, such as 2.9 after 8.6, would add
    // nothing.
    Play().ResetStats(true);
    Play().coordToHeightRatio = c.ratio;
    Stick({0, c.y, 0});
    EXPECT_EQ(Play().ActualCurrentNumberStat, c.height);
    Arrive();
    EXPECT_EQ(Play().CurrentNumberStat, c.height);
  }
  // A lower stick adds nothing; a higher one adds the difference; the loss books the best.
  Play().coordToHeightRatio = 3;
  Play().ResetStats(true);
  // At ratio 3 the sticks are worth 4, 2 and 7: the second leaves the score at 4 and the third
  // adds 3.
  Stick({0, 12, 0});
  Stick({0, 6, 0});
  EXPECT_EQ(Play().ActualCurrentNumberStat, 4);
  Stick({0, 21, 0});
  EXPECT_EQ(Play().ActualCurrentNumberStat, 7);
  Lose();
  EXPECT_EQ(Manager().Data().treesMaxHeight, 7);
  EXPECT_EQ(Gui().bestNumber->GetText(), "7");
}

TEST_F(ScoringByModeTest, ANewTreesBestRaisesTheFlagToItsLastLandingAndTheFlagNeverFalls) {
  Mode(GameMode::Trees);
  struct Run {
    std::vector<float> sticks;  // landing heights in world units, ratio 3
    float flag;                 // the stored flag after the run's loss
  } runs[] = {
      {{38.1f}, 12.7f},         // a first best
      {{45, 30}, 12.7f},        // a better best whose last landing is lower keeps the flag
      {{20}, 12.7f},            // no new best
      {{30, 60, 51}, 17.0f},    // a new best moves it to the last landing
  };
  // The flag is the last landing divided by 3, taken after a new best and just when it is higher.
  // 38.1 gives 12.7; the second run's best is 15 but it lands last at 10, so 12.7 stays; the
  // fourth has a best of 20 and lands last at 17.
  for (const Run& run : runs) {
    Play().ResetStats(true);
    for (float y : run.sticks) Stick({0, y, 0});
    EventManager::GameOver(&engine::Collider::Empty());
    EXPECT_FLOAT_EQ(Manager().TreesFlagHeight(), run.flag);
    // Restarting by hand saves waiting for the automatic restart; the stored best and flag carry
    // over to the next run.
    Play().Restart();
  }
}

TEST_F(ScoringByModeTest, TargetHitsCountByWeaponAndClubAndTheEighthOpensTheChest) {
  Mode(GameMode::Target);
  // The x2 weapon doubles each hit's score, so 4, 2 and 1 points give 14.
  Play().ChangeWeapon(Play().curWeaponId, CoinsRatio::x2, Weight::None);
  Frames(2);
  for (int points : {4, 2, 1}) {
    int p = points;
    EventManager::KnifeTarget(p);
    Frames(60);
  }
  EXPECT_EQ(Play().ActualCurrentNumberStat, 14) << "8 + 4 + 2";
  Arrive();
  EXPECT_EQ(Play().CurrentNumberStat, 14);
  EXPECT_EQ(continues, 3) << "each hit goes on 1 s later";
  EXPECT_EQ(Play().TargetAttempt(), 3);

  const int smiles = Gui().smilesShown;
  for (int i = 0; i < 5; ++i) {
    int p = 1;
    EventManager::KnifeTarget(p);
    // No wait after the eighth hit: its continuation would reset the series before the attempt
    // count and quest steps are read.
    if (i < 4) Frames(60);
  }
  EXPECT_EQ(Play().TargetAttempt(), 8);
  // Quest steps: a hit 13, a hit above 3 points 14, the chest 15, a score above the best 16.
  struct Step {
    int id, count;
  } steps[] = {{13, 8}, {14, 1}, {15, 1}, {16, 8}};
  // Quest 14 goes by the points before doubling: the 2 point hit scores 4 but does not count.
  // Quest 16 steps on all eight hits because the best is not booked until the loss at the end.
  for (const Step& step : steps) EXPECT_EQ(Quests().Steps(step.id), step.count) << "quest " << step.id;
  EXPECT_GT(Gui().smilesShown, smiles);
  // rfind with position 0 can match at the start alone, so this tests for a prefix, whatever
  // follows it.
  EXPECT_EQ(Gui().smileSprite.rfind("smileGood", 0), 0u) << Gui().smileSprite;
  Frames(60);
  EXPECT_EQ(Play().TargetAttempt(), 0) << "the series starts over at the continuation";
  // 14 from the first three hits plus five hits of 1 point, doubled, makes 24.
  EXPECT_EQ(Play().ActualCurrentNumberStat, 24) << "the score runs on over series";

  // A hit worth 0 is a lost throw; the loss books the best.
  int zero = 0;
  EventManager::KnifeTarget(zero);
  EXPECT_EQ(Manager().GameState(), GameState::GameOver);
  EXPECT_EQ(Manager().Data().targetMaxCombo, 24);
}

TEST_F(ScoringByModeTest, RaceStepsUpByThePlatformsPassedAndBackOnALossToTheCheckpoint) {
  Mode(GameMode::Race);
  thunk::RaceGeneration& race = *thunk::ServiceProvider::RaceGeneration();
  U2().raceWeaponsIndex = 5;
  // Sets by hand how many platforms the next stick passes: from index 5 the race moves 3 up to 8.
  race.raceNextThrustRange = 3;
  // The Race counter shows a weapon number and does not start at zero, so the test compares the
  // difference.
  const int shownBefore = Play().CurrentNumberStat;
  Stick();
  EXPECT_EQ(Play().RaceWeaponIndex(), 8);
  EXPECT_EQ(Play().ActualCurrentNumberStat, 3) << "3 points shown";
  EXPECT_EQ(U2().raceTotalObjects, 3);
  changedTo.clear();
  // 29 frames stay just under 0.5 s and the next two go past it, which brackets the moment of the
  // weapon change.
  Frames(29);
  EXPECT_TRUE(changedTo.empty());
  Frames(2);
  EXPECT_EQ(changedTo, std::vector<int>{8}) << "the next weapon 0.5 s after the stick";
  Arrive();
  EXPECT_EQ(Play().CurrentNumberStat - shownBefore, 3) << "they reach the counter";

  struct Case {
    int index, lives, checkpoint;
    int indexAfter, livesAfter;
  } cases[] = {{8, 0, 6, 7, 0}, {6, 0, 6, 6, 0}, {8, 2, 6, 8, 1}, {1, 0, 0, 0, 0}};
  // Without a life the loss steps back one, 8 to 7, but not below the checkpoint: 6 stays 6. With
  // 2 lives one is spent and the index stays at 8.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.lives << " " << c.checkpoint);
    U2().raceWeaponsIndex = c.index;
    U2().raceWeaponSaveIndex = c.checkpoint;
    Play().SetRaceLives(c.lives);
    Lose();
    EXPECT_EQ(Play().RaceWeaponIndex(), c.indexAfter);
    EXPECT_EQ(Play().RaceLives(), c.livesAfter);
    EXPECT_EQ(Play().CurrentNumberStat, c.indexAfter + 1) << "the restart shows the weapon number";
  }
  // Index 8 is weapon number 9, booked by the first case; the later losses from 6 and 1 do not
  // lower it.
  EXPECT_EQ(U2().raceTotalWeapons, 9) << "the best is booked once no life is left";
}

TEST_F(ScoringByModeTest, TheLastRaceWeaponPaysOnEveryFurtherNewPlatform) {
  Mode(GameMode::Race);
  thunk::RaceGeneration& race = *thunk::ServiceProvider::RaceGeneration();
  for (bool club : {false, true}) {
    SCOPED_TRACE(club);
    Manager().ProfessionalClubActivated = club;
    // One below the last weapon with a range of 1, so the first stick arrives exactly at the end
    // of the ladder.
    U2().raceWeaponsIndex = Last() - 1;
    race.raceNextThrustRange = 1;
    // Read anew in each pass, since the coins of the pass before are still there.
    const int coins = Manager().Coins();
    Stick();
    EXPECT_EQ(Play().RaceWeaponIndex(), Last());
    EXPECT_EQ(Manager().Coins(), coins) << "reaching the last weapon pays nothing";
    // Lets the 0.5 s weapon change finish before the paying sticks.
    Frames(31);
    for (int i = 1; i <= 2; ++i) {
      Stick();
      // The reward adds up per stick: 100 then 200, or 300 then 600 with the club.
      EXPECT_EQ(Manager().Coins(), coins + i * (club ? 300 : 100));
      EXPECT_EQ(Play().RaceWeaponIndex(), Last());
    }
  }
}

TEST_F(ScoringByModeTest, TheRaceCheckpointIsPaidBeforeItIsSet) {
  Mode(GameMode::Race);
  struct Case {
    int index, coins;
    bool bought;
  } cases[] = {{4, 2000, true}, {4, 1600, true}, {4, 1599, false}, {7, 5000, true}, {0, 0, true}};
  // The price is 100 times the index squared. Index 4 costs 1600, so exactly 1600 buys and 1599
  // does not; index 7 takes 4900 of 5000; index 0 is free and succeeds with no coins.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.coins);
    U2().raceWeaponsIndex = c.index;
    // Cleared first, so a refused purchase shows as a checkpoint still at 0.
    U2().raceWeaponSaveIndex = 0;
    Manager().SetCoins(c.coins);
    EXPECT_EQ(Play().GetRaceWeaponSaveCost(), 100 * c.index * c.index);
    EXPECT_EQ(Play().SaveRaceWeaponIndex(), c.bought);
    EXPECT_EQ(U2().raceWeaponSaveIndex, c.bought ? c.index : 0);
    EXPECT_EQ(Manager().Coins(), c.bought ? c.coins - 100 * c.index * c.index : c.coins);
  }
}

TEST_F(ScoringByModeTest, RaceAndBackReturnsTheOwnWeaponAndMultiplierAlsoThroughTheMenuAfterAStick) {
  Play().ChangeWeapon(3, CoinsRatio::x3, Weight::M);
  Frames(2);
  const std::string own = Knife().GetGameObject().name;
  for (bool throughMenu : {false, true}) {
    SCOPED_TRACE(throughMenu);
    // Set before the mode is entered, because entering Race puts the weapon of this index in hand.
    U2().raceWeaponsIndex = 6;
    Mode(GameMode::Race);
    EXPECT_EQ(Play().GetCurrentKnifeControl(), Manager().GetAllWeapons()[6]->GetGameObject().GetComponent<thunk::KnifeControl>());
    thunk::ServiceProvider::RaceGeneration()->raceNextThrustRange = 2;
    Stick();
    if (throughMenu) {
      Frames(10);
      // The menu opens about 0.17 s after the stick, while the weapon change is still pending;
      // that change must not replace the own weapon later.
      EventManager::Menu();
      Frames(40);  // past the 0.5 s of the weapon change
      Manager().SetNewMode(GameMode::Meditation);
      EventManager::GamePlay();
      Frames(3);
    } else {
      // In this branch the change is allowed to happen, so the own weapon must come back from a
      // Race weapon that has already been swapped.
      Frames(40);
      Mode(GameMode::Meditation);
    }
    EXPECT_EQ(Play().curWeaponId, 3);
    EXPECT_EQ(Knife().GetGameObject().name, own);
    // The multiplier and weight belong to the weapon chosen at the start, x3 and M, and must
    // return with it.
    EXPECT_EQ(Play().coinsMultiplier, 3);
    EXPECT_EQ(Play().weightDamage, 2);
  }
}

TEST_F(ScoringByModeTest, EndlessScoresThePlatformsPassedAndKeepsTheTotal) {
  Mode(GameMode::Endless);
  thunk::EndlessGeneration& endless = *thunk::ServiceProvider::EndlessGeneration();
  endless.endlessNextThrustRange = 2;
  Stick({}, true);
  // A different range makes a wrong count visible: scoring this stick too would give 7 instead of
  // 2.
  endless.endlessNextThrustRange = 5;
  Stick({}, false);  // back on the platform it came from
  EXPECT_EQ(Play().ActualCurrentNumberStat, 2);
  Arrive();
  EXPECT_EQ(Manager().Data().endlessTotalObjects, 2);
  EXPECT_EQ(Gui().bestNumber->GetText(), "2");
  EXPECT_EQ(Manager().DataU9().arcadeSuccesfullSticks, 2) << "both count as sticks";
  Lose();
  EXPECT_EQ(Play().CurrentNumberStat, 2) << "the score runs on over a loss";
}

// The scene's values come from data: a height ratio below 1 is refused at load.
class HeightRatioLoadTest : public test::PlayTest {};

// This fixture has no SetUp of its own that boots, so the test can change the scene data first and
// boot afterwards.
TEST_F(HeightRatioLoadTest, ARatioBelowOneIsRefusedWithALoggedErrorAndOneIsUsed) {
  namespace fs = std::filesystem;
  // Works on a copy in the test's own directory, leaving the shared test data as it is.
  const fs::path root = dir.File("data");
  fs::copy(THUNK_TEST_DATA, root, fs::copy_options::recursive);
  const fs::path scene = root / "Scene" / "MainScene.json";
  // The stream closes when the lambda returns, before the same file is opened again for writing.
  auto json = engine::ParseJson([&] {
    std::ifstream in(scene);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  ASSERT_TRUE(json);
  (*json)["GamePlayModule"]["coordToHeightRatio"] = 0.5;
  // The temporary stream is flushed and closed at the end of this statement, so the boot reads the
  // complete file.
  std::ofstream(scene) << json->dump();
  engine::Resources::SetDataRoot(root.string());
  // Capturing starts before the boot because the message is logged while the scene loads.
  engine::LogCapture log;
  BootIntoPlay();
  EXPECT_EQ(Play().coordToHeightRatio, 1);
  EXPECT_TRUE(log.ContainsPrefix("[MainSceneBuilder] GamePlayModule.coordToHeightRatio 0.5"));
  Manager().SetNewMode(GameMode::Trees);
  Frames(3);
  EventManager::KnifeThrusted({0, 10.4f, 0}, true);
  // The replacement ratio of 1 is really in use: a landing at 10.4 scores 10.
  EXPECT_EQ(Play().ActualCurrentNumberStat, 10);
}

}  // namespace

namespace {

TEST_F(ScoringByModeTest, EachModeShowsItsOwnReadOutsAndBest) {
  Manager().Data().endlessTotalObjects = 11;
  Manager().Data().meditationMaxThrust = 12;
  Manager().Data().treesMaxHeight = 13.7f;
  Manager().Data().targetMaxCombo = 14;
  U2().raceTotalWeapons = 15;
  Manager().DataU4().fightLevel = 15;
  Manager().DataU7().boomLevel = 16;
  struct Case {
    GameMode mode;
    int best;  // -1: none shown
  } cases[] = {{GameMode::Endless, 11}, {GameMode::Trees, 13},  {GameMode::Target, 14},
               {GameMode::Race, 15},    {GameMode::Fight, 16},  {GameMode::Boom, 17},
               {GameMode::Meditation, 12}, {GameMode::EndlessMultiPlayer, -1}};
  // Some values are converted for display: the Trees best of 13.7 shows as 13, and the Fight and
  // Boom levels show one higher than stored, 15 as 16 and 16 as 17.
  for (const Case& c : cases) {
    SCOPED_TRACE(thunk::ModeRowOf(c.mode).name);
    // The marker exposes a mode that leaves the previous text standing, and for the mode without a
    // best it is the text expected to remain.
    Gui().bestNumber->SetText("-1");
    Mode(c.mode);
    EXPECT_EQ(Gui().bestNumber->GetText(), std::to_string(c.best));
    EXPECT_EQ(Play().BestNumber(), c.best < 0 ? 0 : c.best);
    // Only the mode's own read-out shows.
    const std::pair<GameMode, engine::GameObject*> own[] = {
        {GameMode::Endless, Gui().endlessPrize.Get()}, {GameMode::Trees, Gui().arrowUp.Get()},
        {GameMode::Target, Gui().targetChest.Get()},   {GameMode::Race, Gui().raceLives.Get()},
        {GameMode::Fight, Gui().fightPosition.Get()},  {GameMode::Boom, Gui().boomAttempt.Get()},
        {GameMode::Meditation, Gui().zenCombo.Get()}};
    // All seven are checked in each pass, so a read-out left on by the mode before is caught; in
    // EndlessMultiPlayer all of them must be off.
    for (auto [mode, readOut] : own) {
      ASSERT_NE(readOut, nullptr);
      EXPECT_EQ(readOut->ActiveSelf(), mode == c.mode) << readOut->name;
    }
  }
}

}  // namespace
