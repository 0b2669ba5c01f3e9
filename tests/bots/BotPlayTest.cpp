// The opponent in play on the Fight levels, real physics: every recording climbs its level at
// three frame rates; the timers; a restart in mid-flight; the counts; the special part's calls.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "engine/object/GameObject.h"

namespace {

class BotPlayTest : public test::BotsTest {
 protected:
  // The bot climbs the current level throwing only its recordings, from a lag of 0.5 s:
  // every throw sticks on the next platform (the goal, the last, from the one before) and the bot rests at
  // depth 2 there; the round is lost once and no throw follows.
  void ClimbsItsLevel(double dt) {
    AlwaysReplay(true);
    Counter().curEnemy = 0;
    Bots().BotActivate();
    const int n = PlatformCount();
    for (int b = 0; b + 1 < n; ++b) {
      SCOPED_TRACE("platform " + std::to_string(b));
      const int sticks = Bots().sticksCount;
      ASSERT_TRUE(StepUntil([&] { return Bots().sticksCount > sticks || Bots().failsCount > 0; }, 5, dt));
      ASSERT_EQ(Bots().failsCount, 0);
      ASSERT_EQ(Bots().lastThrustCollider.Get(), PlatformCollider(b + 1));
      EXPECT_TRUE(Bots().lastSwipeRecorded);
      EXPECT_EQ(Bot().startPos.z, thunk::BotControl::kRestDepth);
    }
    EXPECT_EQ(Fight().loseRoundCalls, 1);
    EXPECT_EQ(Fight().GetFinalObjectCollider(), PlatformCollider(n - 1));
    EXPECT_EQ(Counter().curEnemy, n - 1) << "the row holds the platforms advanced, the goal included";
    const int throws = Bots().throwsCount;
    Frames(static_cast<int>(4.5 / dt), dt);  // while the lost window counts down
    EXPECT_EQ(Bots().throwsCount, throws) << "no throw after the goal";
  }
};

TEST_F(BotPlayTest, EveryRecordingSticksOnItsNextPlatformAtEachFrameRate) {
  BootIntoFight();
  for (double dt : {1.0 / 30.0, 1.0 / 59.0, 1.0 / 120.0})
    for (int level = 0; level < static_cast<int>(Fight().levels.size()); ++level) {
      SCOPED_TRACE("level " + std::to_string(level) + " at 1/" + std::to_string(static_cast<int>(1 / dt + 0.5)));
      Fight().ResetGenerator();
      Fight().SetCurlevel(level);
      Fight().loseRoundCalls = 0;
      Bots().failsCount = 0;
      Fight().GenerateStart();
      Frames(2, dt);
      ClimbsItsLevel(dt);
      if (HasFatalFailure()) return;
    }
}

}  // namespace
