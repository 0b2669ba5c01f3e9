// The achievement counters on the main scene: every achievement through the operation that
// advances it, and the edges of the landing, weapon and visit checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AchievementsFixture.h"
#include "core/records/PlayerDataU7.h"
#include "engine/time/Clock.h"
#include "progression/ShopItems.h"
#include "screens/FirstDateModule.h"
#include <map>
#include <numeric>

namespace {

using thunk::AchivmentState;
using thunk::GameMode;

// Brings each counter to one below an achievement's target and then to the target, and checks that
// the achievement stays Closed at the first value and turns Open, queued and saved at the second.
// The fixture's helpers build the steps: a Case pairs achievements that share a counter with a
// function that drives it, and Landing makes such a Case out of a mode, a landing and a setter.
// The other tests cover the edges: the onboarding states, a lost game, repeated weapons, the
// length of a pause, and restored profiles already past a count.
class AchievementCountersTest : public test::AchievementsTest {
 protected:
  // Sets the counter so that the operation leaves it at value, then runs the operation.
  struct Case {
    // Achievements driven by the same counter, in order of rising target. The counter is not reset
    // between them, so a later index with a lower target would already be Open when its Closed
    // check runs.
    std::vector<int> indexes;
    // Receives the value the counter must have when the operation is over. Where the operation
    // itself adds one, as with throws, rowThrows and gameVisit, the function stores value - 1
    // first; elsewhere it stores value as it is.
    std::function<void(int value)> reach;
  };
  // Unlocks by a landing in a mode, the counter arranged after the landing even
  Case Landing(std::vector<int> indexes, GameMode mode, std::function<void(int)> set) {
    // The returned function runs long after Landing has ended, so mode and set are captured by
    // value. Capturing them by reference would leave it with dangling parameters.
    return {std::move(indexes), [this, mode, set](int value) {
              Mode(mode);
              Land([&] { set(value); });
            }};
  }
  void Score(int v) { Manager().gamePlayModule->ActualCurrentNumberStat = v; }
  // Clears both lists so that numbers checked by an earlier call count as new again. Numbering
  // starts at 2 because weapon 1 is not counted: OwnBasics(11) checks weapons 2 to 12.
  void OwnBasics(int count) {
    Data().allWeapons.clear();
    Data().basicWeapons.clear();
    for (int number = 2; number < 2 + count; ++number) Control().CheckWeapon(number);
  }
  // Takes the rewards of this many weapon achievements.
  void TakeWeaponRewards(int count) {
    // The screen hands out its list as const. Writing the states directly makes rewards look taken
    // without paying them or going through the pop-up.
    auto& list = const_cast<std::vector<thunk::Achivment>&>(Screen().Items().list);
    // With count 8, the first eight Knife entries in list order become Rewarded and the later ones
    // Closed, so each call replaces what the previous one set. Entry 22 is left alone because its
    // own state is under test.
    for (thunk::Achivment& a : list)
      if (a.rewardType == thunk::RewardType::Knife && &a != &list[22]) a.state = count-- > 0 ? AchivmentState::Rewarded : AchivmentState::Closed;
  }
};

TEST_F(AchievementCountersTest, EachCountedAchievementOpensAtItsTargetThroughItsOperation) {
  BootPlayer();
  Frames(2);
  // Coins first: play pays coins too.
  const std::vector<Case> cases = {
      {{42, 43, 44, 45}, [this](int v) { Manager().DataU2().allEarnedCoins = v - 1, Manager().SetMoney(1); }},
      Landing({0, 1, 2, 3}, GameMode::Meditation, [this](int v) { Data().throws = v - 1; }),
      Landing({8, 23, 24, 25}, GameMode::Meditation, [this](int v) { Score(v); }),
      Landing({9, 38, 39, 40}, GameMode::Trees, [this](int v) { Score(v); }),
      Landing({10, 26, 27, 28}, GameMode::Endless, [this](int v) { Data().endlessTotalObjects = v; }),
      Landing({11, 32, 33}, GameMode::Target, [this](int v) { Score(v); }),
      Landing({16}, GameMode::Meditation, [this](int v) { Data().rowThrows = v - 1; }),
      Landing({46, 47, 48, 49}, GameMode::Meditation, [this](int v) { Manager().DataU2().raceTotalObjects = v; }),
      {{50, 51, 52}, [this](int v) { Manager().DataU2().raceTotalWeapons = v, Control().CheckSwitchWeapons(); }},
      {{29, 30, 31}, [this](int v) { Manager().DataU2().droneKickedCount = v, Control().CheckDroneKicked(); }},
      {{35, 36, 37}, [this](int v) { Manager().DataU2().goldenBagCount = v, Control().CheckGoldenBag(); }},
      {{53}, [this](int v) { Data().gachaOpenCount = v, Control().CheckGachaCount(); }},
      {{56, 57, 58, 59}, [this](int v) { Manager().DataU7().boomLevel = v, Control().CheckBoomStages(); }},
      {{14}, [this](int v) { OwnBasics(v); }},
      {{20, 21, 22}, [this](int v) { TakeWeaponRewards(v), Control().CheckAhievementWeapons(); }},
      {{17}, [this](int v) {
         // The resume adds the last visit, so the count starts one lower. The pause must be longer
         // than 300 seconds, and the 11 * 60 frames then run past the ten-second delay before a
         // visit is counted.
         Data().gameVisit = v - 1;
         Control().OnApplicationPause(true);
         engine::Clock::Main().Advance(301);
         Control().OnApplicationPause(false);
         Frames(11 * 60);
       }},
  };
  // Expected counts written out here and used in place of the list's targets: eleven basic weapons
  // for 14, and three, eight and eleven taken weapon rewards for 20, 21 and 22.
  const std::map<int, int> fixedCounts = {{14, 11}, {20, 3}, {21, 8}, {22, 11}};
  std::vector<int> covered;
  // State carries over from one case to the next, so each index is checked straight after its own
  // step. A new case must not open an achievement that a later one still expects to be Closed.
  for (const Case& c : cases)
    for (int index : c.indexes) {
      const auto fixed = fixedCounts.find(index);
      const int target = fixed != fixedCounts.end() ? fixed->second : Target(index);
      // A target of 0 would make the first step run with -1 and say nothing about the edge, so the
      // test stops here.
      ASSERT_GT(target, 0) << index;
      c.reach(target - 1);
      EXPECT_EQ(State(index), AchivmentState::Closed) << "index " << index << " at " << target - 1;
      c.reach(target);
      EXPECT_EQ(State(index), AchivmentState::Open) << "index " << index << " at " << target;
      EXPECT_TRUE(Queued(index)) << index;
      // Saved states are numbers: 0 is Open, 1 is Closed and 2 is Rewarded. A 0 here proves that
      // the unlock reached the stored record and not just the list in memory.
      EXPECT_EQ(StoredState(index), 0) << "saved: " << index;
      covered.push_back(index);
    }

  // The achievements granted at once by their even
  const std::vector<std::pair<int, std::function<void()>>> atOnce = {
      {4, [&] { Gui().ButtonRate(); }},
      {5, [&] { Gui().ButtonFaceBook(); }},
      {6, [&] { Gui().ButtonTwitter(); }},
      {7, [&] { Gui().ButtonInstagram(); }},
      {12, [&] { Control().CheckWeapon(30); }},
      {13, [&] { Control().CheckWeapon(28); }},
      {15, [&] { Control().CheckWeapon(27); }},
      {18, [&] { Control().WinWeapon(); }},
      {34, [&] { Control().ShareAchievement(); }},
      {41, [&] { Control().CheckAfterKickDroneThrust(); }},
      {54, [&] { Control().CheckAllCollectionsPages(); }},
      {55, [&] { Control().CheckEndlessThrustRange(4); }},
  };
  for (const auto& [index, grant] : atOnce) {
    // Holds only if none of the steps above has granted it already. OwnBasics, for example, stops
    // at weapon 12 and so stays clear of 27, 28 and 30.
    EXPECT_EQ(State(index), AchivmentState::Closed) << index;
    grant();
    EXPECT_EQ(State(index), AchivmentState::Open) << index;
    EXPECT_TRUE(Queued(index)) << index;
    EXPECT_EQ(StoredState(index), 0) << index;
    covered.push_back(index);
  }

  // The last closed weapon opens 19.
  const thunk::ShopItems& catalogue = *thunk::ServiceProvider::ShopManager()->shopData;
  // Starts from an empty list, so weapons recorded by the earlier steps cannot affect when the
  // full count is reached.
  Data().allWeapons.clear();
  // Stops one short of the catalogue's length, which leaves just the last number to be checked
  // after the Closed test.
  for (int number = 2; number < catalogue.Length(); ++number) Control().CheckWeapon(number);
  EXPECT_EQ(State(19), AchivmentState::Closed);
  Control().CheckWeapon(catalogue.Length());
  EXPECT_EQ(State(19), AchivmentState::Open);
  covered.push_back(19);

  // The indexes were gathered in the order of the cases, so they are sorted before the comparison.
  // An index that is missing or covered twice makes the lists differ; a new achievement needs a
  // step above and a higher number than 60 below.
  std::sort(covered.begin(), covered.end());
  std::vector<int> all(60);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(covered, all);
}

TEST_F(AchievementCountersTest, NothingCountsUpToState30AndALossEndsTheRow) {
  BootPlayer(30, {{"throws", 5}, {"rowThrows", 5}});
  Frames(2);
  // Sets the state again after the boot frames, so that the landing happens at exactly 30, the
  // upper edge of the range where nothing counts.
  Manager().firstDateModule->SetState(static_cast<thunk::FirstDateState>(30));
  Data().meditationThrows = 0;
  Land([&] { Manager().gamePlayModule->ActualCurrentNumberStat = 10'000; });
  EXPECT_EQ(Data().throws, 5);
  EXPECT_EQ(Data().rowThrows, 5);
  EXPECT_EQ(Data().meditationThrows, 0) << "no mode counter either";

  Manager().firstDateModule->SetState(thunk::FirstDateState::Finished);
  Land();
  EXPECT_EQ(Data().throws, 6);
  EXPECT_EQ(Data().rowThrows, 6);
  // A loss clears the row but not the total: rowThrows goes 5, 6, 0, 1 through this test while
  // throws goes 5, 6, 7.
  thunk::EventManager::GameOver(nullptr);
  EXPECT_EQ(Data().rowThrows, 0);
  Land();
  EXPECT_EQ(Data().rowThrows, 1);
  EXPECT_EQ(Data().throws, 7) << "a landing after the loss counts on";
}

TEST_F(AchievementCountersTest, WeaponChecksAndTheIsMarrowindFlag) {
  BootPlayer();
  Frames(2);
  // Weapon 27 a second time changes nothing.
  Control().CheckWeapon(27);
  // Taken after the first check of 27, when it is already owned. Comparing the whole list would
  // also reveal a duplicate entry.
  const std::vector<int> owned = Data().allWeapons;
  Control().CheckWeapon(27);
  EXPECT_EQ(Data().allWeapons, owned);
  // The first weapon never counts; the eleventh distinct basic opens 14.
  Control().CheckWeapon(1);
  EXPECT_TRUE(std::find(Data().allWeapons.begin(), Data().allWeapons.end(), 1) == Data().allWeapons.end());
  Data().basicWeapons.clear();
  // Weapons 2 to 11 are ten distinct numbers, and the repeated 5 adds none, so 14 must still be
  // Closed. Weapon 12 is the eleventh.
  for (int number = 2; number <= 11; ++number) Control().CheckWeapon(number);
  Control().CheckWeapon(5);
  EXPECT_EQ(State(14), AchivmentState::Closed);
  Control().CheckWeapon(12);
  EXPECT_EQ(State(14), AchivmentState::Open);
  // Landing past achievement 2's target sets the flag.
  EXPECT_FALSE(Manager().DataU7().isMarrowindReceived);
  // The landing adds one to the throws set here, so the count ends at Target(2) + 1.
  Land([&] { Data().throws = Target(2); });
  EXPECT_TRUE(Manager().DataU7().isMarrowindReceived);
}

// The all-weapons pack leaves the onboarding gift closed and its record lists weapon number 1
// too, so the owned count runs past the catalogue as the last weapon opens.
TEST_F(AchievementCountersTest, TheLastClosedWeaponOpens19AlsoAfterTheAllWeaponsPack) {
  BootPlayer();
  Frames(2);
  thunk::ShopManager& shop = *thunk::ServiceProvider::ShopManager();
  shop.GetAllWeapons();
  // CheckWeapon leaves number 1 out, so it is added by hand. With this extra entry, a test for an
  // exact list size could miss the moment the last weapon opens.
  Data().allWeapons.push_back(1);
  EXPECT_EQ(State(19), AchivmentState::Closed);
  EXPECT_EQ(State(14), AchivmentState::Closed) << "the gift is a basic weapon";
  // Weapon 3 is both the last one closed and the last basic one missing, so a single call has to
  // open 19 and 14.
  shop.SetNew(3);
  EXPECT_EQ(State(19), AchivmentState::Open);
  EXPECT_EQ(State(14), AchivmentState::Open);
}

TEST_F(AchievementCountersTest, AResumeAfterMoreThan300SecondsCountsAVisitTenSecondsLater) {
  BootPlayer();
  // Lets the visit of the start itself be counted first; otherwise it could fall inside the
  // measured frames below and pass for a visit from the resume.
  Frames(11 * 60);
  const int visits = Data().gameVisit;
  EXPECT_EQ(visits, 4) << "the start's visit";
  // The limit is exclusive: a pause of exactly 300 seconds adds nothing, and 301 adds one visit.
  for (const auto& [pause, counted] : {std::pair{300.0, false}, {301.0, true}}) {
    const int before = Data().gameVisit;
    Control().OnApplicationPause(true);
    engine::Clock::Main().Advance(pause);
    Control().OnApplicationPause(false);
    // Nine seconds' worth of frames stay short of the ten-second delay, and the two more that
    // follow go past it.
    Frames(9 * 60);
    EXPECT_EQ(Data().gameVisit, before) << "not yet, after " << pause;
    Frames(2 * 60);
    EXPECT_EQ(Data().gameVisit, before + (counted ? 1 : 0)) << "after a pause of " << pause << " s";
  }
}

// "At least" for the counts that the game once tested for equality: a restored profile past
// a count gets the achievement at its next star
TEST_F(AchievementCountersTest, ARestoredProfilePastTheCountsGetsItsAchievementsAtStart) {
  engine::Json states = engine::Json::array();
  for (int i = 0; i < 60; ++i) states.push_back(1);
  // Nine weapon rewards taken (restored straight from seven), a visit count past 17's targe
  int knives = 0;
  {
    // The weapon rewards must be known before the boot, because the saved states are part of the
    // profile it starts from. The list is therefore read straight from its resource.
    const engine::Json list = engine::Resources::LoadJson(thunk::AchivmentsItems::kPath).value()["list"];
    // Nine lies past the counts of 20 and 21, three and eight, but below the eleven of 22, so
    // exactly the first two must open.
    for (size_t i = 0; i < list.size() && knives < 9; ++i)
      if (i != 22 && list[i].value("rewardType", "") == "Knife") states[i] = 2, ++knives;
  }
  BootPlayer(thunk::GameManager::kFinishedState, {{"achivmentStates", states}, {"gameVisit", 100}});
  Frames(2);
  EXPECT_EQ(State(20), AchivmentState::Open);
  EXPECT_EQ(State(21), AchivmentState::Open);
  EXPECT_EQ(State(22), AchivmentState::Closed);
  EXPECT_EQ(State(17), AchivmentState::Open);
}

}  // namespace
