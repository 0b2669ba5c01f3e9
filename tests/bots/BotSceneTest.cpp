// The opponent against the player's swipes on the touch surface, real physics, on Fight
// level 0: the player's lead turns the bot's next throw into its recording; an idle player
// lets the bot climb to the goal and lose the round for the player; a reset hides the bot.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "engine/object/GameObject.h"

namespace {

class BotSceneTest : public test::BotsTest {
 protected:
  // The swipe that sticks the player's knife two platforms on from the start.
  void SwipeTwoAhead() { Swipe(130, 400, 6, 100); }
};

TEST_F(BotSceneTest, APlayerTwoPlatformsAheadGetsTheRecordingAsTheBotsNextThrow) {
  BootIntoFight();
  AlwaysReplay(false);
  Bots().CheckDifficultyLevel();  // the spawn's decision, with these curves
  draws.lag = 100;
  Frames(40);
  SwipeTwoAhead();
  ASSERT_EQ(Fight().curPlatformIndex, 2) << "the player's swipe must land two platforms on";
  EXPECT_EQ(Counter().curPlayer, 2);

  // The throw decided at the spawn (level, never replay) is a miss; after its loss the bot
  // decides again, behind the player, and replays its recording.
  draws.lag = 0.5f;
  Bots().BotActivate();
  ASSERT_TRUE(StepUntil([&] { return Bots().throwsCount == 1; }, 1));
  EXPECT_FALSE(Bots().lastSwipeRecorded);
  ASSERT_TRUE(StepUntil([&] { return Bots().throwsCount == 2; }, 5));
  EXPECT_EQ(Bots().failsCount, 1);
  EXPECT_TRUE(Bots().lastSwipeRecorded);
  EXPECT_EQ(Bots().lastSwipe.force, Bots().botsData.botsData[0].swipeValues[0].force);
  ASSERT_TRUE(StepUntil([&] { return Bots().sticksCount == 1; }, 3));
  EXPECT_EQ(Bots().lastThrustCollider.Get(), PlatformCollider(1));

  // A reset hides the bot and stops its throws.
  Bots().ResetBot();
  EXPECT_FALSE(Bot().GetGameObject().ActiveSelf());
  Frames(300);
  EXPECT_EQ(Bots().throwsCount, 2);
}

TEST_F(BotSceneTest, WithThePlayerIdleTheBotClimbsToTheGoalAndTheRoundIsLostOnce) {
  BootIntoFight();
  AlwaysReplay(true);
  Counter().curEnemy = 0;
  Fight().FightModeStartTimer();
  Frames(100);
  EXPECT_EQ(Bots().throwsCount, 0) << "the countdown runs 2 s";
  ASSERT_TRUE(StepUntil([&] { return Fight().loseRoundCalls > 0; }, 30));
  EXPECT_EQ(Fight().loseRoundCalls, 1);
  EXPECT_EQ(Fight().roundsLost, 1);
  EXPECT_EQ(Bots().failsCount, 0);
  EXPECT_EQ(Bots().throwsCount, PlatformCount() - 1);
  EXPECT_EQ(Counter().curEnemy, PlatformCount() - 1);
  EXPECT_EQ(Bots().lastThrustCollider.Get(), Fight().GetFinalObjectCollider());
  Frames(265);  // 4.5 s, while the lost window counts down
  EXPECT_EQ(Bots().throwsCount, PlatformCount() - 1) << "no throw after the goal";
  EXPECT_FALSE(Knife().gameOver);
}

}  // namespace
