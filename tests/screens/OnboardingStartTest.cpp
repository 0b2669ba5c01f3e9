// The onboarding's start-up by saved state and road, and the gates at their boundary states.
#include <gtest/gtest.h>

#include "OnboardingFixture.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU11.h"
#include "screens/FirstDateGates.h"

namespace {

using thunk::FirstDateState;

// One row of the start-up table: a road and a saved state going in, the resulting state and
// whether the records survive coming out. StartCases builds the rows and SavedStateByRoad runs
// once for each.
struct StartCase {
  std::string road;
  int saved;
  int after;    // the state once play has started
  bool reset;   // every record back to a new player's
};

// A returning player's records in a saved onboarding state: 700 coins, weapon 4 owned,
// Endless unlocked, consent given.
class OnboardingStartTest : public test::OnboardingTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  // Call it before BootRoad, which starts the game on these records. A reset has to undo weapon 4
  // and the Endless unlock, so their presence afterwards tells a kept profile from a wiped one.
  void StoreProfile(int state) {
    StoreRecord("save1", {{"coins", 700}, {"swipeTutor", true}, {"gameVisit", 4}, {"allWeapons", {4}}});
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save5", DailyPrizeTakenNow());
    // The Endless unlock shares this record with the onboarding state, so both are stored in one
    // call.
    StoreRecord("save12", {{"firstDateState", state}, {"arcadeLevelUnlocked", true}});
  }
};

// The expected outcomes are worked out here from the state number, without calling the game's
// gates.
std::vector<StartCase> StartCases() {
  std::vector<StartCase> cases;
  for (const char* road : {"Full", "Short"}) {
    const bool shortRoad = std::string(road) == "Short";
    // The range runs past both ends of the valid states: -1, 39 and 40 stand for damaged saves.
    for (int s = -1; s <= 40; ++s) {
      // The default is a state that resumes where it was saved with its records kept; 32, 33, 35,
      // 36 and 38 fall through the chain below to it.
      StartCase c{road, s, s, false};
      // The order of the branches matters, since each relies on the earlier ones having taken
      // their states. Saved 10 on Full is reset to 0, while on Short it fails the second test and
      // reaches the third, giving 32 with the records kept. Saved 5 is reset on both roads.
      if (s < 0 || s >= 39) c.after = 38;                           // damage, None included
      else if (s <= 7 || (!shortRoad && s <= 23)) c = {road, s, 0, true};  // a new player
      else if (s <= 23) c.after = 32;                                 // a Short part: back to Skip
      else if ((s >= 24 && s <= 31) || s == 34 || s == 37) c.after = 38;
      cases.push_back(c);
    }
  }
  return cases;
}

TEST_P(OnboardingStartTest, SavedStateByRoad) {
  const StartCase& c = GetParam();
  StoreProfile(c.saved);
  BootRoad(c.road);
  EXPECT_EQ(NowNumber(), c.after);
  if (c.reset) {
    // A new player's records, consent among them: the consent window comes first.
    EXPECT_EQ(Manager().Coins(), thunk::PlayerData().coins);
    // The stored profile had weapon 4 and Endless, so these two lines fail if the reset leaves
    // either behind.
    EXPECT_TRUE(Manager().Data().allWeapons.empty());
    EXPECT_FALSE(Manager().DataU11().arcadeLevelUnlocked);
    EXPECT_TRUE(Gui().ConsentWindowShown());
    // What follows expects play to have started with the stored records, which a reset profile
    // does not meet.
    return;
  }
  EXPECT_TRUE(Onboarding().inited) << "play started";
  {
    EXPECT_EQ(Manager().Coins(), 700) << "the records are kept";
    EXPECT_EQ(Manager().Data().allWeapons, std::vector<int>{4});
    EXPECT_TRUE(Manager().DataU11().arcadeLevelUnlocked);
    // This holds even for a Short save at 8, which restarts at 32 with both parts counted as done.
    EXPECT_TRUE(Onboarding().CollectionsComplete && Onboarding().ModesComplete) << "both parts count as done";
  }
  if (c.after == 38) {
    EXPECT_FALSE(Onboarding().rootFirstDateGo->ActiveSelf()) << "the overlay is hidden";
    // The states that move to 38 by themselves. A save already at 38 and the damaged values also
    // end at 38, but their stored record is not checked.
    const bool finishedAtStart = (c.saved >= 24 && c.saved <= 31) || c.saved == 34 || c.saved == 37;
    if (finishedAtStart) {
      // The fallback of -1 makes a missing field fail the comparison.
      EXPECT_EQ(StoredRecord("save12").value("firstDateState", -1), 38) << "finished and saved";
    }
  } else {
    EXPECT_TRUE(Onboarding().rootFirstDateGo->ActiveSelf());
  }
  // Reached from a saved 32 on either road and from 8 to 23 on Short.
  if (c.after == 32) {
    EXPECT_FALSE(Gui().downButtonGroup->GetGameObject().ActiveSelf()) << "until DownButtonGroup";
  }
}

// GoogleTest allows no minus sign in a parameter name, so -1 on Full becomes FullMinus1. Road and
// number together keep each name unique.
std::string StartCaseName(const ::testing::TestParamInfo<StartCase>& info) {
  const int s = info.param.saved;
  return info.param.road + (s < 0 ? std::string("Minus") + std::to_string(-s) : std::to_string(s));
}

INSTANTIATE_TEST_SUITE_P(Roads, OnboardingStartTest, ::testing::ValuesIn(StartCases()), StartCaseName);

// Every threshold at the states on either side of it, as each reader asks.
TEST(OnboardingGates, BoundaryStatesOpenEachGate) {
  namespace g = thunk::first_date_gates;
  struct Row {
    const char* gate;
    // A plain function pointer takes both the lambdas, which must capture nothing, and the gate
    // functions passed by name.
    bool (*holds)(int);
    std::vector<std::pair<int, bool>> states;
  } rows[] = {
      {"new player (GameManager reset, NeedTutor)", [](int s) { return s <= g::kNewPlayerMaxState; }, {{23, true}, {24, false}}},
      {"delayed start of play", [](int s) { return s > g::kNewPlayerMaxState; }, {{23, false}, {24, true}}},
      {"mode list touches (ModeScroll)", [](int s) { return s >= g::kModeScrollTouchFrom; }, {{23, false}, {24, true}}},
      {"combo bars (CheckComboBars)", [](int s) { return s >= g::kComboBarsFrom; }, {{12, false}, {13, true}}},
      {"weapon list drags (AutoScroller)", [](int s) { return s >= g::kShopDragFrom; }, {{13, false}, {14, true}}},
      {"Meditation flying points", [](int s) { return s > g::kMeditationPointsAbove; }, {{14, false}, {15, true}}},
      {"ad service (ActivateADS)", [](int s) { return s >= g::kAdsFrom; }, {{29, false}, {30, true}}},
      {"back key, down bar, daily prize, offers, achievements", [](int s) { return s > g::kGameOpenAbove; },
       {{30, false}, {31, true}}},
      {"saved Endless level", [](int s) { return s >= g::kEndlessRestoreFrom; }, {{30, false}, {31, true}}},
      {"banner, pause window", [](int s) { return s >= g::kBannerFrom; }, {{31, false}, {32, true}}},
      {"smile, new version, bar height", [](int s) { return s > g::kPastSkipAbove; }, {{32, false}, {33, true}}},
      {"push messaging", [](int s) { return s > g::kPushAbove; }, {{34, false}, {35, true}}},
      {"quest button", [](int s) { return s >= g::kQuestButtonFrom; }, {{35, false}, {36, true}}},
      {"a quest completes (FinishQuests)", [](int s) { return s >= g::kQuestsFinishFrom; }, {{36, false}, {37, true}}},
      {"quests open by themselves, record notices", [](int s) { return s == g::kFinished; }, {{37, false}, {38, true}}},
      {"achievement notice", g::AchievementNoticeShows,
       {{30, false}, {31, true}, {32, true}, {33, false}, {34, true}, {35, true}, {36, false}, {37, true}}},
      {"throw waits for a followed swipe", g::ThrowNeedsFollowedDrag,
       {{2, false}, {3, true}, {4, false}, {5, true}, {6, false}, {14, true}, {24, false}, {25, true}, {26, true},
        {27, true}, {28, false}}},
  };
  // EXPECT_EQ does not stop the loop, so one run reports every wrong state along with its gate.
  for (const Row& row : rows)
    for (const auto& [state, open] : row.states) EXPECT_EQ(row.holds(state), open) << row.gate << " at " << state;
}

}  // namespace
