// What play tells the onboarding and the Meditation daily quests, in the whole main scene:
// a swipe, a stick, a lost throw, the golden rush reached and ended.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU11.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "doubles/RecordingFirstDateModule.h"
#include "engine/log/Log.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "progression/DailyQuestsControl.h"

namespace {

using thunk::EventManager;
using thunk::FirstDateState;
using thunk::GameMode;

class OnboardingHooksTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    ASSERT_EQ(Manager().GetGeneratorMode(), GameMode::Meditation);
  }
  void Throw() {
    float force = 1;
    EventManager::KnifeSwiped(force);
    EventManager::KnifeThrusted(Knife().GetTransform().Position(), false);
    Frames(5);
  }
  test::RecordingFirstDateModule& Onboarding() {
    return Recorded<test::RecordingFirstDateModule>(Manager().firstDateModule.Get());
  }
  test::RecordingDailyQuestsControl& Quests() {
    return Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }
  // Puts the onboarding in a state as if loaded with the records.
  void Enter(FirstDateState state) {
    Manager().pdCollector->playerDataU11.firstDateState = static_cast<int>(state);
    Onboarding().LoadState();
  }
  FirstDateState Now() { return Onboarding().State(); }
};

TEST_F(OnboardingHooksTest, SwipesSticksTheRushAndALossReachTheOnboardingAndTheQuests) {
  Onboarding().hooks.clear();
  Throw();
  EXPECT_EQ(Onboarding().hooks, (std::vector<std::string>{"swiped", "thrusted"}));
  EXPECT_EQ(Quests().Steps(0), 1) << "a Meditation stick";

  for (int i = 2; i <= 8; ++i) Throw();
  ASSERT_TRUE(Play().InZenCombo);
  EXPECT_EQ(Onboarding().Count("rushSuccess"), 1) << "the eighth stick";
  EXPECT_EQ(Quests().Steps(1), 1) << "the golden rush";
  EXPECT_EQ(Onboarding().Count("rushCongrats"), 0);

  // The bars drain, then the next landing ends the rush.
  Frames(60 * 13);
  Throw();
  EXPECT_FALSE(Play().InZenCombo);
  EXPECT_EQ(Onboarding().Count("rushCongrats"), 1);
  EXPECT_EQ(Onboarding().Count("thrusted"), 9);
  EXPECT_EQ(Quests().Steps(0), 9);

  EXPECT_EQ(Onboarding().Count("failed"), 0);
  EventManager::GameOver(&engine::Collider::Empty());
  EXPECT_EQ(Onboarding().Count("failed"), 1);
  EventManager::GameOver(&engine::Collider::Empty());
  EXPECT_EQ(Onboarding().Count("failed"), 1) << "a second loss is ignored";
  Frames(31);

  const int tnt = Quests().Steps(2);
  Play().SetGoldenRushImmediately();
  EXPECT_EQ(Quests().Steps(2), tnt + 1) << "the detonator";
}

TEST_F(OnboardingHooksTest, SwipesSticksAndLossesMoveTheStatesThatWaitForThem) {
  enum Hook { Swipe, Stick, Loss };
  struct Case {
    FirstDateState from;
    Hook hook;
    FirstDateState to;
  } cases[] = {
      {FirstDateState::ThrowKnife, Swipe, FirstDateState::PrepareComboFreeGame},
      {FirstDateState::PrepareComboFreeGame, Swipe, FirstDateState::ComboFreeGame},
      {FirstDateState::ComboPrepareGoldRushGame, Swipe, FirstDateState::ComboGoldRushGame},
      {FirstDateState::ArcadeStartGame, Swipe, FirstDateState::ArcadePlay},
      {FirstDateState::Finished, Swipe, FirstDateState::Finished},
      {FirstDateState::AutoThrow, Stick, FirstDateState::ThrowKnife},
      {FirstDateState::PrepareComboFreeGame, Stick, FirstDateState::PrepareComboFreeGame},
      {FirstDateState::Greeting, Stick, FirstDateState::Greeting},
      {FirstDateState::ComboFreeGame, Loss, FirstDateState::ComboFreeGame},
      {FirstDateState::ThrowKnife, Loss, FirstDateState::ThrowKnife},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << " hook " << c.hook);
    Enter(c.from);
    if (c.hook == Swipe) Onboarding().KnifeSwiped();
    if (c.hook == Stick) Onboarding().KnifeThrusted();
    if (c.hook == Loss) Onboarding().KnifeFailed();
    EXPECT_EQ(Now(), c.to);
  }

  // The Endless run ends at the scene's count of platforms.
  Enter(FirstDateState::ArcadePlay);
  Manager().Data().endlessTotalObjects = Onboarding().arcadePlatformValue - 1;
  Onboarding().KnifeThrusted();
  EXPECT_EQ(Now(), FirstDateState::ArcadePlay);
  Manager().Data().endlessTotalObjects = Onboarding().arcadePlatformValue;
  Onboarding().KnifeThrusted();
  EXPECT_EQ(Now(), FirstDateState::ArcadeFinished);

  // The daily-quests step waits for its landings outside a rush.
  Enter(FirstDateState::WaitDailyQuests);
  Onboarding().dailyQuestsThrustConditionCount = 0;
  Play().InZenCombo = true;
  for (int i = 0; i < Onboarding().dailyQuestsThrustConditionValue; ++i) Onboarding().KnifeThrusted();
  EXPECT_EQ(Now(), FirstDateState::WaitDailyQuests) << "during a rush";
  Play().InZenCombo = false;
  Onboarding().KnifeThrusted();
  EXPECT_EQ(Now(), FirstDateState::DailyQuests);

  // Losses in the free combo game bring the swipe hint back at the scene's count.
  Enter(FirstDateState::ComboFreeGame);
  Onboarding().comboFreeGameFailCount = 0;
  Manager().CompleteDrag = true;
  for (int i = 1; i < Onboarding().comboFreeGameFailValue; ++i) Onboarding().KnifeFailed();
  EXPECT_TRUE(Manager().CompleteDrag);
  Onboarding().KnifeFailed();
  EXPECT_FALSE(Manager().CompleteDrag);
}

TEST_F(OnboardingHooksTest, TheFreeComboGameAndTheRushPracticeEndThroughPlay) {
  struct Case {
    thunk::FirstDateType type;
    int sticks;
  } cases[] = {{thunk::FirstDateType::Full, Onboarding().comboFreeGameThrustValue},
               {thunk::FirstDateType::Short, Onboarding().comboShortFreeGameThrustValue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Onboarding().type = c.type;
    Onboarding().comboFreeGameThrustCount = 0;
    Enter(FirstDateState::ComboFreeGame);
    for (int i = 1; i < c.sticks; ++i) Throw();
    EXPECT_EQ(Now(), FirstDateState::ComboFreeGame);
    Throw();
    EXPECT_EQ(Now(), FirstDateState::ComboFreeGameSuccess);
  }

  // The rush practice (a Full-road part: on the Short road a saved 15 loads as Skip): the
  // rush's start moves on, its end moves on after the scene's pause.
  Onboarding().type = thunk::FirstDateType::Full;
  Enter(FirstDateState::ComboGoldRushGame);
  Play().SetGoldenRushImmediately();
  ASSERT_TRUE(Play().InZenCombo);
  EXPECT_EQ(Now(), FirstDateState::ComboGoldRushSuccess);
  Frames(60 * 13);
  Throw();
  ASSERT_FALSE(Play().InZenCombo);
  EXPECT_EQ(Now(), FirstDateState::ComboGoldRushSuccess) << "the pause first";
  Frames(static_cast<int>(Onboarding().waitGoldRushCongratsValue * 59) + 2);
  EXPECT_EQ(Now(), FirstDateState::ComboGoldRushCongrats);
}

// The prize rule: a lost throw in ArcadeEnd or Skip opens Prize once both parts are done
// and the prize condition is set, outside a rush, Boom and Fight; the Full road at the first
// such loss, the Short road at the third. A loss that misses a condition is not counted.
TEST_F(OnboardingHooksTest, ThePrizeRuleCountsOnlyQualifyingLosses) {
  enum Miss { None, Boom, Fight, Rush, CollectionUndone, ModesUndone, NoCondition };
  struct Case {
    const char* name;
    thunk::FirstDateType type;
    FirstDateState from;
    Miss miss;
    int losses;
    FirstDateState to;
    int counted;
  } cases[] = {
      {"full first loss", thunk::FirstDateType::Full, FirstDateState::ArcadeEnd, None, 1, FirstDateState::Prize, 1},
      {"full from skip", thunk::FirstDateType::Full, FirstDateState::Skip, None, 1, FirstDateState::Prize, 1},
      {"short second loss", thunk::FirstDateType::Short, FirstDateState::Skip, None, 2, FirstDateState::Skip, 2},
      {"short third loss", thunk::FirstDateType::Short, FirstDateState::Skip, None, 3, FirstDateState::Prize, 3},
      {"boom", thunk::FirstDateType::Full, FirstDateState::Skip, Boom, 3, FirstDateState::Skip, 0},
      {"fight", thunk::FirstDateType::Short, FirstDateState::Skip, Fight, 3, FirstDateState::Skip, 0},
      {"rush", thunk::FirstDateType::Full, FirstDateState::ArcadeEnd, Rush, 3, FirstDateState::ArcadeEnd, 0},
      {"collection undone", thunk::FirstDateType::Full, FirstDateState::Skip, CollectionUndone, 3, FirstDateState::Skip, 0},
      {"modes undone", thunk::FirstDateType::Short, FirstDateState::Skip, ModesUndone, 3, FirstDateState::Skip, 0},
      {"no condition", thunk::FirstDateType::Full, FirstDateState::ArcadeEnd, NoCondition, 3, FirstDateState::ArcadeEnd, 0},
      {"other state", thunk::FirstDateType::Full, FirstDateState::WaitDailyQuests, None, 3, FirstDateState::WaitDailyQuests, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Onboarding().type = c.type;
    Onboarding().shortPrizeFailCounl = 0;
    Onboarding().prizeCondition = false;
    Onboarding().CollectionsComplete = Onboarding().ModesComplete = false;
    // The parts' flags come from the records: a weapon besides the first, Endless unlocked.
    Manager().Data().allWeapons = c.miss == CollectionUndone ? std::vector<int>{} : std::vector<int>{4};
    Manager().DataU11().arcadeLevelUnlocked = c.miss != ModesUndone;
    Onboarding().UpdateTutorPartsCompletion();
    if (c.miss == Boom) EventManager::SwitchMode(GameMode::Boom);
    if (c.miss == Fight) EventManager::SwitchMode(GameMode::Fight);
    Frames(5);
    Enter(c.from);
    if (c.miss != NoCondition) {
      Onboarding().KnifeBought();
      ASSERT_EQ(Onboarding().PrizeCondition(), c.from != FirstDateState::WaitDailyQuests) << "set in ArcadeEnd and Skip";
      Onboarding().prizeCondition = true;
    }
    Play().InZenCombo = c.miss == Rush;
    for (int i = 1; i < c.losses; ++i) {
      Onboarding().KnifeFailed();
      ASSERT_EQ(Now(), c.from) << "loss " << i;
    }
    Onboarding().KnifeFailed();
    EXPECT_EQ(Now(), c.to);
    EXPECT_EQ(Onboarding().shortPrizeFailCounl, c.counted);
    Play().InZenCombo = false;
    if (Manager().GetGeneratorMode() != GameMode::Meditation) EventManager::SwitchMode(GameMode::Meditation);
    Frames(5);
  }
}

class ForcedPartsTest : public OnboardingHooksTest {
 protected:
  ForcedPartsTest() : remote(Platform().Install<thunk::platform::RecordingRemoteConfigDevice>()) {}
  thunk::platform::RecordingRemoteConfigDevice& remote;
};

// The remote record and the parts it forces in Skip on the Short road: each text arrives over
// a record of {7, 9}; then 45 swipes, each followed by a landing. A forced part counts as done
// once it is entered (as finishing it would) and the state goes back to Skip.
TEST_F(ForcedPartsTest, RemoteTextsDecideWhichSwipeForcesWhichPart) {
  EXPECT_EQ(Onboarding().ForceTutorPartData().shortForceModesPartSwipeCountValue, 0) << "off before a fetch";
  EventManager::RemoteConfigFetched();
  EXPECT_EQ(Onboarding().ForceTutorPartData().shortForceModesPartSwipeCountValue, 20) << "the registered default";
  EXPECT_EQ(Onboarding().ForceTutorPartData().shortForceCollectionPartSwipeCountValue, 40);

  using Forced = std::vector<std::pair<int, FirstDateState>>;
  struct Case {
    const char* text;
    int modes, collection;  // the record after the text
    bool logged;
    Forced forced;  // (swipe, part) in order
  } cases[] = {
      {R"({"shortForceModesPartSwipeCountValue":20,"shortForceCollectionPartSwipeCountValue":40})", 20, 40, false,
       {{20, FirstDateState::GoToModes}, {40, FirstDateState::NewKnife}}},
      {R"({"shortForceModesPartSwipeCountValue":0,"shortForceCollectionPartSwipeCountValue":40})", 0, 40, false, {}},
      {R"({"shortForceModesPartSwipeCountValue":-5,"shortForceCollectionPartSwipeCountValue":40})", 0, 40, true, {}},
      {R"({"shortForceModesPartSwipeCountValue":2.5,"shortForceCollectionPartSwipeCountValue":40})", 0, 40, true, {}},
      {R"({"shortForceCollectionPartSwipeCountValue":40})", 0, 40, true, {}},
      {R"({"shortForceModesPartSwipeCountValue":)", 7, 9, true,
       {{7, FirstDateState::GoToModes}, {9, FirstDateState::NewKnife}}},
      {"[20, 40]", 7, 9, true, {{7, FirstDateState::GoToModes}, {9, FirstDateState::NewKnife}}},
      // Both due at the same landing: the collection part replaces the modes part, and the
      // modes part follows at the next swipe.
      {R"({"shortForceModesPartSwipeCountValue":3,"shortForceCollectionPartSwipeCountValue":3})", 3, 3, false,
       {{3, FirstDateState::NewKnife}, {4, FirstDateState::GoToModes}}},
  };
  Onboarding().type = thunk::FirstDateType::Short;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    remote.SetActivated("FirstDateForceTutorPartData",
                        R"({"shortForceModesPartSwipeCountValue":7,"shortForceCollectionPartSwipeCountValue":9})");
    EventManager::RemoteConfigFetched();
    engine::LogCapture log;
    remote.SetActivated("FirstDateForceTutorPartData", c.text);
    EventManager::RemoteConfigFetched();
    EXPECT_EQ(log.ContainsPrefix("[FirstDateModule] "), c.logged);
    EXPECT_EQ(Onboarding().ForceTutorPartData().shortForceModesPartSwipeCountValue, c.modes);
    EXPECT_EQ(Onboarding().ForceTutorPartData().shortForceCollectionPartSwipeCountValue, c.collection);

    Onboarding().shortForcePartSwipeCount = 0;
    Onboarding().needForceModeState = Onboarding().needForceCollectionState = false;
    Onboarding().CollectionsComplete = Onboarding().ModesComplete = false;
    Enter(FirstDateState::Skip);
    Forced forced;
    for (int swipe = 1; swipe <= 45; ++swipe) {
      Onboarding().KnifeSwiped();
      ASSERT_EQ(Now(), FirstDateState::Skip) << "forced only at a landing";
      Onboarding().KnifeThrusted();
      if (Now() == FirstDateState::Skip) continue;
      forced.emplace_back(swipe, Now());
      (Now() == FirstDateState::GoToModes ? Onboarding().ModesComplete : Onboarding().CollectionsComplete) = true;
      Enter(FirstDateState::Skip);
    }
    EXPECT_EQ(forced, c.forced);
  }

  // A lost throw in Skip forces a due part as well.
  Onboarding().shortForcePartSwipeCount = 0;
  Onboarding().CollectionsComplete = Onboarding().ModesComplete = false;
  Enter(FirstDateState::Skip);
  for (int i = 0; i < 3; ++i) Onboarding().KnifeSwiped();
  Onboarding().KnifeFailed();
  EXPECT_EQ(Now(), FirstDateState::NewKnife);
}

// A won Boom round in Skip and a lost one without the prize condition start a due part; with
// the prize condition a lost round opens the prize step; a won round ends WaitDailyQuests.
TEST_F(ForcedPartsTest, BoomRoundsForceTheDuePartsAndLeadOn) {
  remote.SetActivated("FirstDateForceTutorPartData",
                      R"({"shortForceModesPartSwipeCountValue":1,"shortForceCollectionPartSwipeCountValue":50})");
  EventManager::RemoteConfigFetched();
  Onboarding().type = thunk::FirstDateType::Short;
  struct Case {
    FirstDateState from;
    bool won, prize;
    FirstDateState to;
  } cases[] = {{FirstDateState::Skip, true, false, FirstDateState::GoToModes},
               {FirstDateState::Skip, false, false, FirstDateState::GoToModes},
               {FirstDateState::Skip, false, true, FirstDateState::Prize},
               {FirstDateState::ArcadeEnd, false, true, FirstDateState::Prize},
               {FirstDateState::ArcadeEnd, true, true, FirstDateState::ArcadeEnd},
               {FirstDateState::WaitDailyQuests, true, false, FirstDateState::DailyQuests}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.from));
    Enter(FirstDateState::Skip);
    Onboarding().KnifeSwiped();  // the modes part is due
    Enter(c.from);
    Onboarding().prizeCondition = c.prize;
    if (c.won)
      Onboarding().BoomNextRoundCondition();
    else
      Onboarding().BoomLoseRoundCondition();
    EXPECT_EQ(Now(), c.to);
  }
}

}  // namespace
