// The opponent's choice between its recording and a miss, the misses' ranges, and levels whose
// data is short: through the real manager in the Fight level.
#include <gtest/gtest.h>

#include <set>

#include "BotsFixture.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace {

class BotChoicesTest : public test::BotsTest {};

// Over every r from 0 to 99: how many give the recording, by where the player is and the curves.
TEST_F(BotChoicesTest, TheChoiceFollowsTheCurvesAndWhoIsAhead) {
  BootIntoFight();
  struct Case {
    const char* what;
    int player, bot;
    float difficulty, losing;
    int recorded;
  };
  const Case cases[] = {
      {"ahead: always the recording", 2, 1, 0, 100, 100},
      {"level, difficulty 50: r 0 to 49", 1, 1, 50, 0, 50},
      {"behind, losing 50: r 51 to 99", 0, 1, 0, 50, 49},
      {"level, difficulty 0: never", 1, 1, 0, 0, 0},
      {"level, difficulty 100: always", 1, 1, 100, 0, 100},
      {"behind, losing 0: r 1 to 99", 0, 1, 100, 0, 99},
      {"behind, losing 100: never", 0, 1, 100, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bots().difficultyCurve = engine::AnimationCurve::Constant(0, 20, c.difficulty);
    Bots().losingCurve = engine::AnimationCurve::Constant(0, 20, c.losing);
    Fight().curPlatformIndex = c.player;
    Bots().curPlatform = c.bot;
    int recorded = 0;
    for (int r = 0; r < 100; ++r) {
      draws.intQueue = {r};
      Bots().CheckDifficultyLevel();
      recorded += Bots().isReadyToThrust;
      EXPECT_EQ(draws.ints.back(), std::make_pair(0, 100));
    }
    EXPECT_EQ(recorded, c.recorded);
  }
}

TEST_F(BotChoicesTest, AMissIsAWholeForceAndLengthWithARightTurn) {
  BootIntoFight();
  thunk::BotsManager::Draws game;  // the game's own draws
  Bots().draws = &game;
  engine::Random::Main().InitState(7);
  Bots().isReadyToThrust = false;
  std::set<float> xs, ys, ds;
  for (int i = 0; i < 3000; ++i) {
    const thunk::SwipeValues s = Bots().NextSwipe();
    EXPECT_EQ(s.force.z, 0);
    EXPECT_EQ(s.direction, -1);
    for (float v : {s.force.x, s.force.y, s.distance}) EXPECT_EQ(v, static_cast<float>(static_cast<int>(v)));
    xs.insert(s.force.x);
    ys.insert(s.force.y);
    ds.insert(s.distance);
  }
  EXPECT_EQ(*xs.begin(), 20);
  EXPECT_EQ(*xs.rbegin(), 69);
  EXPECT_EQ(*ys.begin(), 30);
  EXPECT_EQ(*ys.rbegin(), 79);
  EXPECT_EQ(*ds.begin(), 15);
  EXPECT_EQ(*ds.rbegin(), 29);
  EXPECT_EQ(xs.size(), 50u);
  EXPECT_EQ(ds.size(), 15u);
  Bots().draws = &draws;
}

// Fewer bots or recordings than levels, an empty recording, a flag without a part: each is
// logged once for its level, and the level plays on.
TEST_F(BotChoicesTest, ShortDataIsLoggedOnceAndTheLevelPlaysOn) {
  BootIntoFight();
  engine::LogCapture log;
  thunk::BotsManager& bots = Bots();
  engine::Transform* start = &Fight().CurrentLevel()->startObject->GetTransform();

  // No bot weapon for level 20: no opponent, nothing thrown.
  bots.SpawnBot(start, 20);
  bots.SpawnBot(start, 20);
  EXPECT_EQ(log.Count("[BotsManager] level 20: no bot weapon, the level plays without an opponent"), 1);
  EXPECT_EQ(bots.curBotControl, nullptr);
  bots.BotActivate();
  Frames(200);
  EXPECT_EQ(bots.throwsCount, 0);

  // A bot but no recording: only misses.
  bots.botsData.botsData.resize(1);
  bots.botsData.botsData[0].swipeValues.clear();
  AlwaysReplay(true);
  bots.SpawnBot(start, 0);
  bots.SpawnBot(start, 0);
  EXPECT_EQ(log.Count("[BotsManager] level 0: no recording, the bot throws only misses"), 1);
  bots.BotActivate();
  ASSERT_TRUE(StepUntil([&] { return bots.throwsCount > 0; }, 2));
  EXPECT_FALSE(bots.lastSwipeRecorded);
  EXPECT_EQ(bots.lastSwipe.direction, -1);

  // A recording list shorter than the levels: level 1 has none.
  bots.SpawnBot(start, 1);
  EXPECT_EQ(log.Count("[BotsManager] level 1: no recording, the bot throws only misses"), 1);

  // The flag set on a weapon without a special part: played without one.
  bots.botsData.botsData[0].haveKnivesActions = true;
  bots.SpawnBot(start, 0);
  bots.SpawnBot(start, 0);
  EXPECT_EQ(log.Count("[BotsManager] level 0: the bot weapon has no special part, it plays without one"), 1);
  EXPECT_EQ(bots.curBotActions, nullptr);
  ASSERT_NE(bots.curBotControl, nullptr);
}

}  // namespace
