// Race in the game binary with real physics: a returning player picks Race on the modes
// carousel and makes the checked-in swipe of data/RaceTwoAhead.jsonl (found by a headless
// search for seed 7). It sticks on the second platform of the row, past a coin and a prop; a
// second swipe far past the row then loses with a life in stock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "GameBinaryFixture.h"
#include "engine/json/Json.h"

namespace {

constexpr int kSwipe = 260;  // the script's swipe, after the carousel
constexpr int kSettle = 150; // frames for the flight and the landing
constexpr int kMiss = 560;   // a swipe from the landed platform far past the row

class RaceEndToEnd : public test::GameBinaryTest {
 protected:
  void SetUp() override { UseScript("modes/data/RaceTwoAhead.jsonl"); }
  // Appends a swipe by (dx, -dy) screen pixels from (540, 1400) over six frames.
  void AppendSwipe(int frame, float dx, float dy) {
    std::ofstream out(dir.File("input.jsonl"), std::ios::app);
    auto line = [&](int f, const char* type, float x, float y) {
      out << R"({"frame":)" << f << R"(,"type":")" << type << R"(","x":)" << x << R"(,"y":)" << y << "}\n";
    };
    line(frame, "down", 540, 1400);
    for (int i = 1; i <= 6; ++i) line(frame + i, "drag", 540 + dx * i / 6, 1400 - dy * i / 6);
    line(frame + 7, "up", 540 + dx, 1400 - dy);
  }
  // A fresh profile of a returning player with Race open, its tutorial seen and `lives` in
  // stock, run to `frames`.
  engine::Json RunTo(int frames, int lives = 0) {
    std::filesystem::remove(Profile());
    StoreRecords({{"save1", R"({"coins": 50, "swipeTutor": true, "gameVisit": 3, "allWeapons": [2, 3, 4, 5, 6, 7]})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38, "arcadeLevelUnlocked": true, "climbLevelUnlocked": true,
                                 "targetLevelUnlocked": true, "raceLevelUnlocked": true})"},
                  {"save3", lives ? R"({"raceTutor": false, "raceLives": 1})" : R"({"raceTutor": false})"},
                  {"save5", test::kDailyPrizeTaken}});
    EXPECT_EQ(Run(frames, "--seed 7"), 0);
    return Dump();
  }
  // The shipped objects' containers by name: "race" for platforms, "raceStuff" for props.
  static std::map<std::string, std::string> Containers() {
    std::ifstream in(std::filesystem::path(THUNK_TEST_DATA) / "Levels" / "Race.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto level = engine::ParseJson(text.str());
    std::map<std::string, std::string> out;
    if (level)
      for (const engine::Json& object : (*level)["objects"]) out[object["name"]] = object["container"];
    return out;
  }
};

TEST_F(RaceEndToEnd, ASwipeStickingTwoPlatformsAheadPastACoinAndAPropGivesRangeTwo) {
  engine::Json dump = RunTo(kSwipe - 1);
  ASSERT_EQ(dump["mode"], "Race") << "the carousel picked Race";
  ASSERT_EQ(dump["screen"], "GamePlay");
  EXPECT_EQ(dump["play"]["raceWeaponIndex"], 0);
  EXPECT_FLOAT_EQ(dump["weapon"]["position"][0].get<float>(), 0) << "the weapon waits on the start object";

  dump = RunTo(kSwipe + kSettle);
  ASSERT_EQ(dump["gameState"], 0) << "still in play";
  EXPECT_FALSE(dump["weapon"]["gameOver"]);
  EXPECT_EQ(dump["play"]["actualScore"], 2) << "the range of the stick";
  EXPECT_EQ(dump["play"]["raceWeaponIndex"], 2) << "the ladder climbed two weapons";
  EXPECT_EQ(dump["play"]["raceLives"], 0) << "a stick spends no life";

  // The saved level: the landing is the row's second platform, with a coin and a prop before it.
  const engine::Json saved = Stored("save3");
  EXPECT_EQ(saved["raceWeaponsIndex"], 2);
  EXPECT_EQ(saved["raceLives"], 0);
  EXPECT_EQ(saved["raceTotalObjects"], 2);
  const engine::Json& names = saved["activePoolRaceName"];
  const engine::Json& positions = saved["activePoolRacePos"];
  ASSERT_EQ(names.size(), positions.size());
  const std::string landed = saved["lastRaceThrustedPlatformName"];
  const auto containers = Containers();
  ASSERT_EQ(containers.at(landed), "race") << landed;

  float landedX = 0;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == landed) landedX = positions[i]["x"].get<float>();
  int platformsBefore = 0, coinsBefore = 0, propsBefore = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = names[i];
    const float x = positions[i]["x"].get<float>();
    if (x <= 0 || x >= landedX) continue;
    if (name.rfind("RaceCoin", 0) == 0) ++coinsBefore;
    const auto it = containers.find(name);
    if (it != containers.end() && it->second == "race") ++platformsBefore;
    if (it != containers.end() && it->second == "raceStuff") ++propsBefore;
  }
  EXPECT_EQ(platformsBefore, 1) << "one platform jumped over";
  EXPECT_GE(coinsBefore, 1);
  EXPECT_GE(propsBefore, 1);
  EXPECT_NEAR(dump["weapon"]["position"][0].get<float>(), landedX, 6) << "the weapon stands on " << landed;
  EXPECT_EQ(ReadFile("log.txt").find("no clip to play"), std::string::npos) << "the cask has its creak";
}

TEST_F(RaceEndToEnd, ALossWithALifeLeftSpendsItAndKeepsTheWeaponOnTheLandedPlatform) {
  AppendSwipe(kMiss, 400, 700);
  engine::Json dump = RunTo(kMiss - 1, 1);
  ASSERT_EQ(dump["play"]["raceWeaponIndex"], 2) << "the first swipe stuck two ahead";
  ASSERT_EQ(dump["play"]["raceLives"], 1);
  const std::string weapon = dump["weapon"]["name"];
  const float x = dump["weapon"]["position"][0].get<float>();
  const float y = dump["weapon"]["position"][1].get<float>();

  dump = RunTo(kMiss + kSettle, 1);
  EXPECT_EQ(dump["gameState"], 1) << "the weapon flew past the row";
  EXPECT_TRUE(dump["weapon"]["gameOver"]);
  EXPECT_EQ(dump["play"]["raceLives"], 0) << "the life is spent at the loss";

  dump = RunTo(kMiss + 2 * kSettle, 1);
  EXPECT_EQ(dump["gameState"], 0) << "play goes on";
  EXPECT_EQ(dump["screen"], "GamePlay");
  EXPECT_EQ(dump["play"]["raceWeaponIndex"], 2) << "the ladder kept its place";
  EXPECT_EQ(dump["play"]["actualScore"], 2);
  EXPECT_EQ(dump["play"]["raceLives"], 0);
  EXPECT_EQ(dump["weapon"]["name"], weapon) << "the same weapon";
  EXPECT_NEAR(dump["weapon"]["position"][0].get<float>(), x, 3) << "back on the landed platform";
  EXPECT_NEAR(dump["weapon"]["position"][1].get<float>(), y, 3);
  const engine::Json saved = Stored("save3");
  EXPECT_EQ(saved["raceLives"], 0);
  EXPECT_EQ(saved["raceWeaponsIndex"], 2);
}

// The TV platform in the place of the platform the swipe sticks on: the level saved after a
// first run, restored with the weapon back on the start object. A stick on the TV with a
// video ready (the headless host's test ad network) sets three lives; without one it only
// counts the quest, which leaves the lives as they were.
TEST_F(RaceEndToEnd, AStickOnTheTvSetsThreeLivesOnlyWithAReadyVideo) {
  RunTo(kSwipe + kSettle);
  engine::Json saved = Stored("save3");
  const std::string landed = saved["lastRaceThrustedPlatformName"];
  bool replaced = false;
  for (engine::Json& name : saved["activePoolRaceName"])
    if (name == landed) {
      name = "RaceTv";
      replaced = true;
    }
  ASSERT_TRUE(replaced) << landed;
  saved["lastRaceThrustedPlatformName"] = "RaceStart";
  saved["raceWeaponsIndex"] = 0;
  const std::string record = saved.dump();

  for (const bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "a video ready" : "no video");
    std::filesystem::remove(Profile());
    StoreRecords({{"save1", R"({"coins": 50, "swipeTutor": true, "gameVisit": 3, "allWeapons": [2, 3, 4, 5, 6, 7]})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38, "arcadeLevelUnlocked": true, "climbLevelUnlocked": true,
                                 "targetLevelUnlocked": true, "raceLevelUnlocked": true})"},
                  {"save3", record.c_str()},
                  {"save5", test::kDailyPrizeTaken}});
    ASSERT_EQ(Run(kSwipe + kSettle, ready ? "--seed 7 --ads-ready" : "--seed 7"), 0);
    const engine::Json dump = Dump();
    ASSERT_EQ(dump["mode"], "Race");
    EXPECT_EQ(dump["race"]["lastPlatform"], "RaceTv") << "the swipe stuck on the TV";
    EXPECT_EQ(dump["gameState"], 0);
    EXPECT_EQ(dump["play"]["raceLives"], ready ? 3 : 0);
  }
}

}  // namespace
