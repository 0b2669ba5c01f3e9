/*
 * Calls the hooks that play uses on the game manager: smile reactions to sticks and losses, the
 * share reward, points after a loss, throw counters, adaptive force and revive. The tests set the
 * generator's mode, the game state and the play module's counters by hand, call a hook and read
 * back sounds, counters or screen state. The loss count and the share stamp carry over from call
 * to call, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "play/GamePlayModule.h"
#include "play/Generator.h"
#include "screens/FirstDateModule.h"
#include "doubles/RecordingGuiManager.h"
#include "screens/GuiManager.h"
#include "services/AnalyticsEventsControl.h"

namespace {

using thunk::GameMode;
using thunk::GameState;

class GameManagerPlayHooksTest : public test::GameSceneTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer();
    // With this setting off SetSmile shows nothing, so it is stored as on before Boot loads the
    // records.
    StoreRecord("save2", {{"smile", true}});
    Boot();
    Frames(2);
  }
  thunk::GamePlayModule& Play() { return *Manager().gamePlayModule; }
  test::RecordingGuiManager& Gui() { return Recorded<test::RecordingGuiManager>(Manager().guiManager.Get()); }
  void SetMode(GameMode mode) { Manager().generator->mode = mode; }

  // The reaction one SetSmile call shows: "good", "bad", "veryBad" or "" for none.
  std::string Reaction(bool playGood = false, bool playBad = false) {
    // The last sound stays in place after a call that shows nothing. Comparing the number of
    // smiles first keeps an old sound from being read as a new reaction.
    const int before = Gui().smilesShown;
    Manager().SetSmile(playGood, playBad);
    if (Gui().smilesShown == before) return "";
    const std::string& sound = thunk::SoundManager::LastPlayed();
    if (sound == "smileGood") return "good";
    if (sound == "smileBad") return "bad";
    if (sound == "smileVeryBad") return "veryBad";
    // The mark makes an unexpected sound fail the comparison and show its name in the message.
    return "?" + sound;
  }
};

TEST_F(GameManagerPlayHooksTest, LossesInEndlessReactOnTheFifthAndTenth) {
  SetMode(GameMode::Endless);
  Manager().SetGameState(GameState::GameOver);
  Play().CurrentNumberStat = 40;  // the counter does not matter in Endless
  std::vector<std::string> reactions;
  // Each call in the GameOver state counts one loss by itself, so ten calls reach both marks
  // without a round being played.
  for (int i = 1; i <= 10; ++i) reactions.push_back(Reaction());
  EXPECT_EQ(reactions, (std::vector<std::string>{"", "", "", "", "bad", "", "", "", "", "veryBad"}));
}

TEST_F(GameManagerPlayHooksTest, LossesInOtherModesFollowTheCounter) {
  SetMode(GameMode::Trees);
  Manager().SetGameState(GameState::GameOver);
  // A counter of 31 gives the very bad face, 11 the bad one and 3 none. The three calls also count
  // as losses one to three, on which the Meditation part below builds.
  Play().CurrentNumberStat = 31;
  EXPECT_EQ(Reaction(), "veryBad");
  Play().CurrentNumberStat = 11;
  EXPECT_EQ(Reaction(), "bad");
  Play().CurrentNumberStat = 3;
  EXPECT_EQ(Reaction(), "");
  SetMode(GameMode::Meditation);
  EXPECT_EQ(Reaction(), "");  // the 4th loss
  EXPECT_EQ(Reaction(), "bad") << "the 5th loss";
  // This is the sixth loss and the counter is still 3, so the combo bars alone bring the reaction.
  // With 6 bars, on the seventh loss, none comes.
  Play().ComboBars = 7;
  EXPECT_EQ(Reaction(), "bad") << "seven combo bars in Meditation";
  Play().ComboBars = 6;
  EXPECT_EQ(Reaction(), "");
}

TEST_F(GameManagerPlayHooksTest, SticksReactToRoundCountersOutsideRaceAndFight) {
  Manager().SetGameState(GameState::GamePlay);
  struct Case {
    GameMode mode;
    int counter;
    const char* reaction;
  };
  // A counter of 20 reacts in Endless but not in Race or Boom, so the mode decides as well as the
  // number, and 0 gives nothing even in Endless.
  for (Case c : {Case{GameMode::Endless, 20, "good"}, Case{GameMode::Race, 20, ""}, Case{GameMode::Fight, 10, ""},
                 Case{GameMode::Endless, 0, ""}, Case{GameMode::Trees, 7, ""}, Case{GameMode::Boom, 20, ""}}) {
    SetMode(c.mode);
    Play().CurrentNumberStat = c.counter;
    EXPECT_EQ(Reaction(), c.reaction) << static_cast<int>(c.mode) << " " << c.counter;
  }
  SetMode(GameMode::Fight);
  // The flags bring a reaction even in Fight, which was silent above. For a bad one the counter
  // still sets the strength: 10 gives veryBad, 9 gives bad.
  EXPECT_EQ(Reaction(true, false), "good");
  Play().CurrentNumberStat = 10;
  EXPECT_EQ(Reaction(false, true), "veryBad");
  Play().CurrentNumberStat = 9;
  EXPECT_EQ(Reaction(false, true), "bad");
}

TEST_F(GameManagerPlayHooksTest, FiveLossesMakeTheNextStickGoodAndResetTheCount) {
  SetMode(GameMode::Endless);
  Manager().SetGameState(GameState::GameOver);
  for (int i = 0; i < 5; ++i) Reaction();
  Manager().SetGameState(GameState::GamePlay);
  // A counter of 3 gives no reaction of its own, as the last call shows, so the good face comes
  // from the five losses. Once the count is back at 0, the same stick is silent again.
  Play().CurrentNumberStat = 3;
  EXPECT_EQ(Reaction(), "good");
  EXPECT_EQ(Manager().smileGameOverCount, 0);
  EXPECT_EQ(Reaction(), "");
}

TEST_F(GameManagerPlayHooksTest, NoReactionEarlyInTheOnboardingOrWithTheSettingOff) {
  Manager().SetGameState(GameState::GamePlay);
  SetMode(GameMode::Endless);
  Play().CurrentNumberStat = 20;
  Manager().DataU1().smile = false;
  EXPECT_EQ(Reaction(), "");
  // The setting goes back on, so that the second silence comes from onboarding state 32 alone; a
  // counter of 20 in Endless would otherwise react.
  Manager().DataU1().smile = true;
  Manager().DataU11().firstDateState = 32;
  Manager().firstDateModule->LoadState();
  EXPECT_EQ(Reaction(), "");
}

TEST_F(GameManagerPlayHooksTest, ReactionFromAnEmptySpriteListIsSkipped) {
  Manager().SetGameState(GameState::GamePlay);
  SetMode(GameMode::Endless);
  Play().CurrentNumberStat = 20;
  Manager().goodSmiles.clear();
  engine::LogCapture log;
  EXPECT_EQ(Reaction(), "");
  EXPECT_TRUE(log.ContainsPrefix("[GameManager] no sprites for the reaction smileGood"));
}

TEST_F(GameManagerPlayHooksTest, ShareRewardInEndlessOnceEveryThirtyMinutes) {
  SetMode(GameMode::Endless);
  EXPECT_TRUE(Manager().NeedShareReward()) << "never shared before";
  const engine::DateTime stamp = Manager().Data().lastEndlessNewRecordShare;
  EXPECT_EQ(stamp, engine::Clock::Main().UtcNow());
  engine::Clock::Main().Jump(29 * 60);
  EXPECT_FALSE(Manager().NeedShareReward());
  // The wait runs from the last call, not from the last reward: 58 minutes have passed since the
  // reward but only 29 since the refused call. It takes 30 minutes without asking to get true
  // again.
  engine::Clock::Main().Jump(29 * 60);
  EXPECT_FALSE(Manager().NeedShareReward()) << "the false answer stamped too";
  engine::Clock::Main().Jump(30 * 60);
  EXPECT_TRUE(Manager().NeedShareReward());
  SetMode(GameMode::Trees);
  EXPECT_TRUE(Manager().NeedShareReward());
  EXPECT_TRUE(Manager().NeedShareReward());
  EXPECT_EQ(Manager().ShareNewRecordReward(), 100) << "scene value";
}

TEST_F(GameManagerPlayHooksTest, PointsAfterALossCountOnlyInBoom) {
  Manager().SetGameState(GameState::GameOver);
  SetMode(GameMode::Endless);
  Manager().SetSinglePoint(3);
  Manager().ApplySinglePoint(3);
  EXPECT_EQ(Play().CurrentNumberStat + Play().ActualCurrentNumberStat, 0);
  SetMode(GameMode::Boom);
  // The different amounts keep the two counters apart: SetSinglePoint feeds CurrentNumberStat with
  // 3, and ApplySinglePoint feeds the actual number with 4.
  Manager().SetSinglePoint(3);
  Manager().ApplySinglePoint(4);
  EXPECT_EQ(Play().CurrentNumberStat, 3);
  EXPECT_EQ(Manager().GetActualNumberStat(), 4);
}

TEST_F(GameManagerPlayHooksTest, ThrowsCountPerModeWithTheirEvent) {
  auto& analytics = Platform().Install<thunk::platform::RecordingAnalyticsDevice>();
  auto& counters = Manager().DataU9();
  SetMode(GameMode::Target);
  Manager().SetThrows();
  EXPECT_EQ(counters.targetThrows, 1);
  EXPECT_EQ(analytics.LastName(), "TargetModeThrowKnife");
  SetMode(GameMode::EndlessMultiPlayer);
  const size_t events = analytics.Events().size();
  Manager().SetThrows();
  // The total includes the Target throw from above, so it is 2 although this mode has no counter
  // of its own.
  EXPECT_EQ(counters.allThrows, 2);
  EXPECT_EQ(analytics.Events().size(), events) << "no mode counter, no event";
}

TEST_F(GameManagerPlayHooksTest, AdaptiveForceScalesXAndYAndDropsZ) {
  // Race halves x and y, so (2, 4, 6) becomes (1, 2, 0), while Meditation ignores the ratio. A
  // half is exact in binary, so the vectors can be compared for equality.
  Manager().raceAdaptiveRatio = 0.5f;
  const engine::Vector3 force{2, 4, 6};
  SetMode(GameMode::Meditation);
  EXPECT_EQ(Manager().GetAdaptiveForce(force), (engine::Vector3{2, 4, 0}));
  SetMode(GameMode::Race);
  EXPECT_EQ(Manager().GetAdaptiveForce(force), (engine::Vector3{1, 2, 0}));
}

TEST_F(GameManagerPlayHooksTest, ReviveReturnsToPlayUnlessInTheMenu) {
  Manager().SetGameState(GameState::GameOver);
  Gui().smileSprite = "smileBad1";
  // A revive after a loss also clears the smile left on screen. Fired again in the menu, it must
  // not pull the player back into play.
  thunk::EventManager::KnifeRevive();
  EXPECT_EQ(Manager().GameState(), GameState::GamePlay);
  EXPECT_TRUE(Gui().smileSprite.empty());
  Manager().SetGameState(GameState::Menu);
  thunk::EventManager::KnifeRevive();
  EXPECT_EQ(Manager().GameState(), GameState::Menu);
}

}  // namespace
