// The Trees climb in the game binary with real physics: a returning player picks Trees on the
// modes carousel and climbs with the checked-in swipes of data/TreesClimb.jsonl (found by
// tools/treesgen/climbsearch.py for seed 7). The dump after each swipe shows the stick, the
// score, the drone and its coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GameBinaryFixture.h"
#include "engine/json/Json.h"

namespace {

constexpr int kFirstSwipe = 160;  // the script's first swipe, after the carousel
constexpr int kStep = 150;        // frames from one swipe to the next
constexpr int kSwipes = 7;
constexpr float kRatio = 3;       // the scene's height ratio
constexpr float kOffsetY = 14;    // the drone's height above the weapon
constexpr float kHeight1 = 30;

class TreesClimbEndToEnd : public test::GameBinaryTest {
 protected:
  void SetUp() override { UseScript("modes/data/TreesClimb.jsonl"); }
  // A fresh profile of a returning player with Trees open (the landing-after-the-drone
  // achievement already taken, so its reward pop-up does not stop the climb), the run to
  // `frames`, its dump.
  engine::Json RunTo(int frames) {
    std::filesystem::remove(Profile());
    std::string states = "[";
    for (int i = 0; i < 60; ++i) states += std::string(i ? ", " : "") + (i == 41 ? "2" : "1");
    const std::string main = R"({"coins": 50, "swipeTutor": true, "gameVisit": 3, "allWeapons": [2, 3, 4, 5, 6, 7], "achivmentStates": )" +
                             states + "]}";
    StoreRecords({{"save1", main.c_str()},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38, "arcadeLevelUnlocked": true, "climbLevelUnlocked": true})"},
                  {"save5", test::kDailyPrizeTaken}});
    EXPECT_EQ(Run(frames, "--seed 7"), 0);
    return Dump();
  }
  static float Y(const engine::Json& dump) { return dump["weapon"]["position"][1].get<float>(); }
  static float X(const engine::Json& dump) { return dump["weapon"]["position"][0].get<float>(); }
};

TEST_F(TreesClimbEndToEnd, TheScriptedSwipesStickOnFiveBranchesWithTheDroneRisingBeside) {
  // Before the first press in play the hint shows and the drone waits.
  engine::Json dump = RunTo(kFirstSwipe - 1);
  ASSERT_EQ(dump["mode"], "Trees") << "the carousel picked Trees";
  ASSERT_EQ(dump["screen"], "GamePlay");
  EXPECT_TRUE(dump["trees"]["drone"]["hintShown"]);
  EXPECT_FALSE(dump["trees"]["drone"]["started"]);

  struct Stick {
    float x, y;
  };
  std::vector<Stick> sticks;
  float best = -1e9f;
  bool solidSeen = false;
  for (int i = 0; i < kSwipes; ++i) {
    SCOPED_TRACE("swipe " + std::to_string(i));
    dump = RunTo(kFirstSwipe + (i + 1) * kStep - 1);
    const engine::Json& trees = dump["trees"];
    const engine::Json& drone = trees["drone"];
    ASSERT_EQ(dump["gameState"], 0) << "still in play";
    ASSERT_EQ(trees["sticks"], i + 1) << "the swipe stuck";
    ASSERT_EQ(trees["rebuilds"], 0) << "no fall";
    EXPECT_FALSE(drone["hintShown"]) << "the first press hid the hint";
    const float y = Y(dump);
    sticks.push_back({X(dump), y});
    best = std::max(best, y);
    EXPECT_EQ(dump["play"]["actualScore"], static_cast<int>(std::lround(best)) / static_cast<int>(kRatio))
        << "the best stick's height in ratio units";

    if (!drone["kickedDrone"].get<bool>() && drone["started"].get<bool>()) {
      // A flying drone has risen to the weapon's height plus its offset along the curve its
      // height picks.
      EXPECT_NEAR(drone["y"].get<float>(), y + kOffsetY, 0.05f);
      EXPECT_FALSE(drone["rising"]);
      const float base = drone["heightOffset"].get<float>();
      EXPECT_EQ(drone["lastCurve"], y < kHeight1 + base ? 0 : y < 150 + base ? 1 : 2);
      // Solid from the first stick above the first height, counted from the last knock-down.
      if (y > kHeight1 + base) solidSeen = true;
      if (base == 0) {
        EXPECT_EQ(drone["solid"].get<bool>(), solidSeen);
      }
    }
  }
  // At least five different branches: sticks on a side more than a branch's face apart.
  int branches = 0;
  for (size_t i = 0; i < sticks.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i; ++j)
      seen |= (sticks[i].x < 0) == (sticks[j].x < 0) && std::abs(sticks[i].y - sticks[j].y) < 5.5f;
    branches += seen ? 0 : 1;
  }
  EXPECT_GE(branches, 5);

  // The dump keeps the drone's coins: rows were dropped, and what was taken paid.
  const engine::Json& drone = dump["trees"]["drone"];
  EXPECT_GT(drone["coinsPlaced"].get<int>() + drone["coinsTaken"].get<int>(), 0);
  EXPECT_GE(dump["coins"].get<int>(), 50 + drone["coinsTaken"].get<int>());
  EXPECT_GE(dump["trees"]["rayAlpha"].get<int>(), 1) << "the sun's rays came in with the climb";
}

}  // namespace
