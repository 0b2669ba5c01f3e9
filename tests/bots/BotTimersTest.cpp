// The opponent's timers with injected lags, a restart in mid-flight, its counts and the calls
// its weapon's special part gets.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "engine/object/GameObject.h"
#include "play/weapons/ShadowKnifeControl.h"

namespace {

class BotTimersTest : public test::BotsTest {
 protected:
  // Frames until the next throw, at 1/59 s.
  int FramesUntilThrow(int limit = 600) {
    const int before = Bots().throwsCount;
    int frames = 0;
    while (Bots().throwsCount == before && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(BotTimersTest, AStallIsUndoneAfter3sAndALossThrowsAgainHalfASecondPlusTheLagLater) {
  BootIntoFight();
  AlwaysReplay(true);
  // A zero-force throw that never lands: the stall guard restarts it after 3 s.
  Bots().botsData.botsData[0].swipeValues[0] = thunk::SwipeValues({0, 0, 0}, -1, 0);
  draws.lagQueue = {0.5f, 1.25f};
  Bots().BotActivate();
  EXPECT_NEAR(FramesUntilThrow(), 30, 1) << "0.5 s lag";
  const int fails = Bots().failsCount;
  EXPECT_NEAR(FramesUntilThrow(), 59 * 3 + 74, 2) << "3 s stall, then the 1.25 s lag";
  EXPECT_EQ(Bots().failsCount, fails) << "a stall is no loss";

  // A miss that falls to the floor: 0.5 s after the loss, then the lag of 2 s.
  AlwaysReplay(false);
  draws.lagQueue = {0.5f};
  draws.intQueue = {99, 69, 79, 29};
  Bots().Restart();
  ASSERT_TRUE(StepUntil([&] { return Bots().throwsCount > 0 && Bots().failsCount > fails; }, 6));
  draws.lagQueue = {2.0f};
  const int atLoss = Bots().throwsCount;
  int frames = 0;
  while (Bots().throwsCount == atLoss && frames < 600) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 59 / 2 + 118, 2);
}

// Restart zeroes the flight: a bot restarted mid-flight lies still, then lands its recording.
TEST_F(BotTimersTest, ARestartInMidFlightLeavesTheBotStillAndItsRecordingStillLands) {
  BootIntoFight();
  AlwaysReplay(true);
  Bots().BotActivate();
  FramesUntilThrow();
  Frames(12);
  ASSERT_GT(Bot().thisRig->Velocity().Magnitude(), 1);
  draws.lagQueue = {0.5f};
  Bots().Restart();
  EXPECT_TRUE(Bot().thisRig->IsKinematic());
  EXPECT_EQ(Bot().thisRig->Velocity(), engine::Vector3::Zero());
  EXPECT_EQ(Bot().thisRig->AngularVelocity(), engine::Vector3::Zero());
  const engine::Vector3 rest = Bot().GetTransform().Position();
  Frames(10);
  EXPECT_EQ(Bot().GetTransform().Position(), rest) << "still until its next throw";
  const int sticks = Bots().sticksCount;
  ASSERT_TRUE(StepUntil([&] { return Bots().sticksCount > sticks || Bots().failsCount > 0; }, 5));
  EXPECT_EQ(Bots().failsCount, 0);
  EXPECT_EQ(Bots().lastThrustCollider.Get(), PlatformCollider(1));
}

// A stick three platforms on adds 3 and moves the bot's platform by 3, clamped to the
// recording; a stick on the same platform changes neither and leads to a new throw.
TEST_F(BotTimersTest, SticksMoveTheBotsPlatformAndTheRowByThePlatformsPassed) {
  BootIntoFight(8);
  const int n = PlatformCount();
  ASSERT_GE(n, 6);
  Counter().curEnemy = 0;
  Bots().BotThrust(PlatformCollider(3), true);
  EXPECT_EQ(Bots().curPlatform, 3);
  EXPECT_EQ(Counter().curEnemy, 3);
  Bots().BotThrust(PlatformCollider(3), false);
  EXPECT_EQ(Bots().curPlatform, 3);
  EXPECT_EQ(Counter().curEnemy, 3);
  EXPECT_EQ(Counter().curEnemy, 3) << "a stick on the same platform adds nothing";
  EXPECT_EQ(FramesUntilThrow(), 30) << "a new decision and throw after the lag";
  Bots().botsData.botsData[8].swipeValues.resize(5);
  Bots().BotThrust(PlatformCollider(n - 2), true);  // the last platform before the goal
  EXPECT_EQ(Bots().curPlatform, 4) << "never past the recording's last platform";
  EXPECT_EQ(Counter().curEnemy, 3 + n - 2 - 3);
  EXPECT_EQ(Fight().loseRoundCalls, 0);
}

TEST_F(BotTimersTest, AFlaggedBotsPartHearsItsThrowsLossesRestartsAndSticks) {
  BootIntoPlay();
  Bots().draws = &draws;
  // Level 0's bot flagged, with a part that records what the opponent calls.
  auto* part = Bots().bots[0]->AddComponent<test::RecordingKnivesActions>();
  Bots().botsData.botsData[0].haveKnivesActions = true;
  Fight().SetCurlevel(0);
  thunk::EventManager::SwitchMode(thunk::GameMode::Fight);
  Frames(2);
  ASSERT_EQ(Bots().curBotActions, part);
  AlwaysReplay(true);
  const float y = Bots().botsData.botsData[0].swipeValues[0].force.y;
  Bots().BotActivate();
  ASSERT_TRUE(StepUntil([&] { return Bots().sticksCount > 0; }, 4));
  ASSERT_EQ(part->calls.size(), 2u);
  EXPECT_EQ(part->calls[0], "swiped " + std::to_string(static_cast<int>(y)));
  EXPECT_EQ(part->calls[1], "thrusted zero new");
  // A loss, and the restart 0.5 s later (the lags now too long to throw meanwhile).
  draws.lag = 100;
  Bots().BotActivate();
  part->calls.clear();
  Bots().BotFail();
  Frames(31);
  EXPECT_EQ(part->calls, (std::vector<std::string>{"gameOver empty", "restart"}));
  // The final stick: the round is lost, no stick call.
  part->calls.clear();
  Bots().BotThrust(Fight().GetFinalObjectCollider(), true);
  EXPECT_EQ(part->calls, std::vector<std::string>{});
  EXPECT_EQ(Fight().loseRoundCalls, 1);
}

// The shadow-knife bot of level 4 vanishes 2.2 s after each stick and is back on its next throw.
TEST_F(BotTimersTest, TheShadowKnifeBotVanishesAfterAStick) {
  BootIntoFight(4);
  ASSERT_TRUE(Bots().botsData.botsData[4].haveKnivesActions);
  auto* shadow = dynamic_cast<thunk::ShadowKnifeControl*>(Bots().curBotActions);
  ASSERT_NE(shadow, nullptr);
  AlwaysReplay(true);
  Bots().BotActivate();
  ASSERT_TRUE(StepUntil([&] { return Bots().sticksCount > 0; }, 4));
  draws.lag = 100;
  Bots().BotActivate();
  Frames(59 * 2);
  EXPECT_FALSE(shadow->Hidden()) << "2 s after the stick";
  Frames(59 / 4);
  EXPECT_TRUE(shadow->Hidden()) << "2.25 s after the stick";
  draws.lag = 0.5f;
  Bots().BotActivate();
  Frames(31);
  EXPECT_FALSE(shadow->Hidden()) << "back when it throws";
}

}  // namespace
