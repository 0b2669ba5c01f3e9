// Every Boom level won in the game binary with real physics: a returning player with the saved
// Boom level at the level picks Boom on the modes carousel and plays the checked-in swipes of
// data/LevelNN.jsonl (found by tools/boomlevels/winsearch.py for seed 7), whose last line taps
// the win window's plain button. Before the tap the TNT has gone off within the level's
// attempts and the window shows the points and five times them; after it the points are paid,
// the next level is saved and built with fresh attempts (the last level's prize puts the level
// back to 0 and keeps the best). Each level is its own case (about 3 s each).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "engine/json/Json.h"

namespace {

constexpr int kLevels = 12;

class BoomWinEndToEnd : public test::GameBinaryTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    char name[40];
    std::snprintf(name, sizeof name, "boom/data/Level%02d.jsonl", GetParam() + 1);
    UseScript(name);
  }
  // The run's records: the player at `level`, every mode open.
  engine::Json RunTo(int frames) {
    std::filesystem::remove(Profile());
    const std::string boom = "{\"boomLevel\": " + std::to_string(GetParam()) + "}";
    StoreRecords({{"save1", R"({"coins": 50, "swipeTutor": true, "gameVisit": 3, "allWeapons": [2, 3, 4, 5, 6, 7]})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save8", boom.c_str()},
                  {"save12", R"({"firstDateState": 38, "arcadeLevelUnlocked": true, "climbLevelUnlocked": true,
                               "targetLevelUnlocked": true, "raceLevelUnlocked": true, "boomLevelUnlocked": true})"},
                  {"save5", R"({"dailyPrizeLastDay": {"value": 134117424000000000}, "fightLevelUnlocked": true})"}});
    EXPECT_EQ(Run(frames, "--seed 7"), 0) << ReadFile("log.txt");
    return Dump();
  }
  // The frame of the script's last line: the tap on the window's button.
  int TapFrame() {
    std::ifstream in(dir.File("input.jsonl"));
    std::string line, last;
    while (std::getline(in, line))
      if (!line.empty()) last = line;
    const auto json = engine::ParseJson(last);
    EXPECT_TRUE(json && (*json)["type"] == "tap") << last;
    return json ? (*json)["frame"].get<int>() : 0;
  }
  int Swipes() {
    std::ifstream in(dir.File("input.jsonl"));
    std::string line;
    int downs = 0;
    while (std::getline(in, line)) downs += line.find("\"type\":\"down\"") != std::string::npos;
    return downs - 8;  // the carousel's modes button, six drags and the card's tap
  }
};

TEST_P(BoomWinEndToEnd, TheScriptedSwipesSetTheTntOffAndThePlainButtonPays) {
  const int level = GetParam();
  const bool last = level + 1 == kLevels;
  const int tap = TapFrame();
  EXPECT_LE(Swipes(), 6);

  engine::Json dump = RunTo(tap - 1);
  ASSERT_EQ(dump["mode"], "Boom") << "the carousel picked Boom";
  const engine::Json& boom = dump["boom"];
  ASSERT_EQ(boom["levels"], kLevels);
  ASSERT_EQ(boom["boomLevel"], level);
  ASSERT_TRUE(boom["exploded"]) << "the TNT went off";
  ASSERT_TRUE(boom["decided"]);
  EXPECT_FALSE(boom["gameOverWindow"]);
  EXPECT_FALSE(boom["loseWindow"]);
  EXPECT_GE(dump["play"]["boomAttempt"].get<int>(), 0) << "within the level's attempts";
  EXPECT_EQ(boom["maxBoomLevel"], level + 1);
  const int points = dump["play"]["actualScore"].get<int>();
  const int coins = dump["coins"].get<int>();
  if (last) {
    ASSERT_TRUE(boom["finalWindow"]) << "the last level's prize";
  } else {
    ASSERT_TRUE(boom["winWindow"]);
    EXPECT_GT(points, 0) << "the blast broke what stood round the TNT";
    EXPECT_EQ(boom["reward"], std::to_string(points));
    EXPECT_EQ(boom["adsReward"], std::to_string(points * 5));
  }

  dump = RunTo(tap + 30);
  const engine::Json& next = dump["boom"];
  EXPECT_FALSE(next["winWindow"]);
  EXPECT_FALSE(next["finalWindow"]);
  const engine::Json saved = Stored("save8");
  if (last) {
    EXPECT_EQ(next["boomLevel"], 0) << "the prize puts the level back to the first";
    EXPECT_EQ(next["maxBoomLevel"], kLevels) << "and keeps the best";
    EXPECT_EQ(saved.value("boomLevel", -1), 0);
  } else {
    EXPECT_EQ(dump["coins"].get<int>(), coins + points) << "the plain reward paid once";
    EXPECT_EQ(next["boomLevel"], level + 1);
    EXPECT_EQ(saved.value("boomLevel", -1), level + 1) << "the next level saved";
    EXPECT_FALSE(next["decided"]) << "the next level is in play";
    EXPECT_EQ(dump["play"]["boomAttempt"], 3);
    EXPECT_EQ(dump["play"]["actualScore"], 0) << "the scores reset";
  }
  EXPECT_EQ(saved.value("maxBoomLevel", -1), level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, BoomWinEndToEnd, ::testing::Range(0, kLevels),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
