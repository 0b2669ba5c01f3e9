// Endless in the game binary with real physics: a returning player picks Endless on the
// modes carousel and makes the checked-in swipes of data/EndlessToTheBag.jsonl (found by a
// headless search for seed 7): the first from the first platform to the third, the second
// three platforms on, onto the golden bag's platform. Then the saved level across a quit and
// a new start (the onboarding's own start, which ignores it, never reaches the carousel: the
// scene tests show it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "GameBinaryFixture.h"
#include "engine/json/Json.h"

namespace {

constexpr int kFirstSwipe = 120;   // the script's first swipe, after the carousel
constexpr int kSecondSwipe = 260;  // its second
constexpr int kBagCost = 25;

class EndlessEndToEnd : public test::GameBinaryTest {
 protected:
  void SetUp() override { UseScript("modes/data/EndlessToTheBag.jsonl"); }
  // A fresh profile of a returning player with Endless open and four platforms passed in
  // earlier sessions, run to `frames`.
  engine::Json RunTo(int frames) {
    std::filesystem::remove(Profile());
    StoreRecords({{"save1", R"({"coins": 50, "swipeTutor": true, "gameVisit": 3, "endlessTotalObjects": 4,
                                "allWeapons": [2, 3, 4, 5, 6, 7]})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38, "arcadeLevelUnlocked": true})"},
                  {"save5", test::kDailyPrizeTaken}});
    return Again(frames);
  }
  // Runs the profile as it is, to `frames`.
  engine::Json Again(int frames) {
    EXPECT_EQ(Run(frames, "--seed 7"), 0);
    return Dump();
  }
  // Keeps only the script's way to Endless on the carousel.
  void CarouselOnly() {
    std::ifstream in(dir.File("input.jsonl"));
    std::string kept, line;
    while (std::getline(in, line)) {
      const auto event = engine::ParseJson(line);
      if (event && (*event)["frame"].get<int>() < kFirstSwipe) kept += line + "\n";
    }
    in.close();
    std::ofstream(dir.File("input.jsonl"), std::ios::trunc) << kept;
  }
  // The row's objects by name, each at its position.
  static std::map<std::string, std::pair<float, float>> Row(const engine::Json& dump) {
    std::map<std::string, std::pair<float, float>> out;
    for (const engine::Json& o : dump["endless"]["row"]) out[o["name"]] = {o["x"].get<float>(), o["y"].get<float>()};
    return out;
  }
  static float X(const engine::Json& dump) { return dump["weapon"]["position"][0].get<float>(); }
  static std::string Level(const engine::Json& record) {
    engine::Json level = engine::Json::object();
    for (const char* key : {"genCountEndless", "endlessThrustCountFromGoldenBag", "prevPosEndless",
                            "lastEndlessThrustedPlatformName", "activePoolEndlessPos", "activePoolEndlessName"})
      level[key] = record[key];
    return level.dump();
  }
};

TEST_F(EndlessEndToEnd, ASwipeFromTheFirstPlatformToTheThirdCountsTwoEverywhere) {
  engine::Json dump = RunTo(kFirstSwipe - 1);
  ASSERT_EQ(dump["mode"], "Endless") << "the carousel picked Endless";
  ASSERT_EQ(dump["screen"], "GamePlay");
  EXPECT_EQ(dump["endless"]["lastPlatform"], "GrassPillarWide01") << "the weapon waits on the first platform";
  EXPECT_NEAR(X(dump), -19, 0.5f);
  const int progress = dump["endless"]["bagProgress"];
  EXPECT_EQ(dump["endless"]["prizeBars"], progress) << "the prize row shows the progress";

  dump = RunTo(kSecondSwipe - 1);
  ASSERT_EQ(dump["gameState"], 0) << "still in play";
  EXPECT_EQ(dump["endless"]["lastPlatform"], "SandPillar01") << "the third platform of the first chunk";
  EXPECT_NEAR(X(dump), 10, 3) << "the weapon stands on it";
  EXPECT_EQ(dump["play"]["actualScore"], 2) << "the score of the stick";
  EXPECT_EQ(dump["endless"]["thrustRange"], 2) << "the range the achievement and range quest are given";
  EXPECT_EQ(dump["endless"]["totalObjects"], 4 + 2);
  EXPECT_EQ(dump["endless"]["bagProgress"], progress + 2);
  EXPECT_EQ(dump["endless"]["prizeBars"], progress + 2) << "the prize row up two";
  EXPECT_EQ(Stored("save1")["endlessTotalObjects"], 4 + 2);
}

TEST_F(EndlessEndToEnd, LandingOnTheBagsPlatformPaysItAndFlashesThePrizeRow) {
  engine::Json dump = RunTo(kSecondSwipe - 1);
  ASSERT_TRUE(dump["endless"]["bagShown"]);
  const int coins = dump["coins"];
  const auto before = Row(dump);

  int landing = 0;  // the frame of the landing on the bag's platform
  for (int frame = kSecondSwipe + 90; frame <= kSecondSwipe + 120 && !landing; frame += 3) {
    dump = RunTo(frame);
    if (dump["endless"]["bagProgress"] == 0) landing = frame;
  }
  ASSERT_NE(landing, 0) << "the second swipe lands on the bag's platform";
  EXPECT_EQ(dump["endless"]["lastPlatform"], "HeliPillar02");
  EXPECT_EQ(dump["endless"]["thrustRange"], 3);
  EXPECT_EQ(dump["endless"]["prizeBars"], 10) << "every bar, flashed";
  EXPECT_EQ(dump["endless"]["prizeBarsState"], "Pulse") << "fullPrize";

  dump = RunTo(landing + 70);
  EXPECT_EQ(dump["endless"]["prizeBars"], 0) << "hidden a second later";
  EXPECT_FALSE(dump["endless"]["bagShown"]) << "the bag has left";
  dump = RunTo(landing + 300);
  // Level coins the flight took on the way have left the row (each worth 1 with this weapon).
  int taken = 0;
  const auto after = Row(dump);
  for (const auto& [name, at] : before) taken += name.rfind("EndlessCoin", 0) == 0 && !after.count(name);
  EXPECT_EQ(dump["coins"].get<int>(), coins + kBagCost + taken) << "the bag's prize, once its coins have flown";
  EXPECT_EQ(dump["endless"]["bagProgress"], 0);
  EXPECT_EQ(ReadFile("log.txt").find("no clip to play"), std::string::npos) << "the helicopters have their engines";
}

TEST_F(EndlessEndToEnd, AQuitAndANewStartRestoreTheLevelAndADamagedOneStartsAFreshLevel) {
  const engine::Json played = RunTo(kSecondSwipe - 1);
  ASSERT_EQ(played["endless"]["lastPlatform"], "SandPillar01");
  const engine::Json saved = Stored("save1");
  ASSERT_EQ(saved["lastEndlessThrustedPlatformName"], "SandPillar01");

  // Past the onboarding (from state 31) the new start restores it.
  CarouselOnly();
  StoreRecords({{"save12", R"({"firstDateState": 31, "arcadeLevelUnlocked": true})"}});
  engine::Json dump = Again(kFirstSwipe - 1);
  ASSERT_EQ(dump["mode"], "Endless");
  // The same names at the same places; the first swipe took a coin, so the restored row, one
  // short, is topped up past its end.
  const auto restored = Row(dump), before = Row(played);
  float end = 0;
  for (const auto& [name, at] : before) {
    EXPECT_EQ(restored.count(name), 1u) << name;
    if (restored.count(name)) {
      EXPECT_EQ(restored.at(name), at) << name;
    }
    end = std::max(end, at.first);
  }
  for (const auto& [name, at] : restored) {
    if (!before.count(name)) {
      EXPECT_GT(at.first, end) << name << " tops the row up past its end";
    }
  }
  EXPECT_EQ(dump["endless"]["lastPlatform"], "SandPillar01");
  EXPECT_NEAR(X(dump), 10, 3) << "the weapon on the last landed platform";
  EXPECT_EQ(Level(Stored("save1")), Level(saved)) << "a save without a new platform writes nothing";

  // A last platform that is in no container: logged, a fresh level, the totals kept.
  engine::Json damaged = saved;
  damaged["lastEndlessThrustedPlatformName"] = "NoSuchPlatform";
  const std::string text = damaged.dump();
  StoreRecords({{"save1", text.c_str()}});
  dump = Again(kFirstSwipe - 1);
  EXPECT_EQ(dump["endless"]["lastPlatform"], "GrassPillarWide01");
  EXPECT_NEAR(X(dump), -19, 0.5f);
  EXPECT_EQ(dump["endless"]["totalObjects"], 4 + 2) << "the totals that open Race are kept";
  EXPECT_NE(ReadFile("log.txt").find("NoSuchPlatform"), std::string::npos) << "the warning names it";
}

}  // namespace
