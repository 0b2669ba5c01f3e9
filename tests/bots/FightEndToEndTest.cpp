// Fight rounds in the game binary with real physics. A returning player with Fight open picks
// it on the modes carousel and taps the banner; the opponent plays by test data written over
// the game's bot file. Won: the player climbs level 0 with the swipes of
// data/FightClimb.jsonl (found by tools/botrecorder/fightclimb.py, seed 7) while the opponent
// only follows; the won window, its plain button, the next level. Lost: the player idles
// while the opponent replays every recording; the lost window's countdown, "yes" and "no".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameBinaryFixture.h"
#include "engine/json/Json.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBanner = 340;       // the banner is tapped, the countdown starts
constexpr int kFirstSwipe = 480;   // the script's swipes: the next platform, two on, the goal
constexpr int kSwipeStep = 150;
constexpr int kPlain = 1000;       // the won window's plain button
constexpr const char* kWon = "Screens/FightCanvas/FightWinRoundWindow/Card/WonNextButton";
constexpr const char* kYes = "Screens/FightCanvas/FightLoseRoundWindow/Card/LostYesButton";
constexpr const char* kNo = "Screens/FightCanvas/FightLoseRoundWindow/Card/LostNoButton";

// The opponent's curves in the test data.
enum class Opponent {
  Follower,  // replays only while the player is ahead: it follows and never leads
  Racer,     // replays every time
};

class FightEndToEnd : public test::GameBinaryTest {
 protected:
  // The game's data with the opponent's curves replaced and its lag fixed at 0.5 s.
  void UseOpponent(Opponent opponent) {
    const fs::path game(THUNK_TEST_DATA);
    const fs::path root = dir.File("data");
    fs::create_directories(root / "BotsData");
    for (const auto& entry : fs::directory_iterator(game))
      if (entry.path().filename() != "BotsData") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_symlink(game / "BotsData" / "BotsData.json", root / "BotsData" / "BotsData.json");
    std::ifstream in(game / "BotsData" / "Bots.json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Json bots = *engine::ParseJson(text.str());
    const float replay = opponent == Opponent::Racer ? 1000.0f : -1000.0f;
    bots["difficultyCurve"] = engine::Json::array({engine::Json::array({0, replay})});
    bots["losingCurve"] = engine::Json::array({engine::Json::array({0, -replay})});
    bots["lagTimeCurve"] = engine::Json::array({engine::Json::array({0, 0.5})});
    std::ofstream(root / "BotsData" / "Bots.json") << bots.dump();
  }
  // The script's opening (carousel and banner) only, or with its swipes.
  void Script(bool swipes) {
    UseScript("bots/data/FightClimb.jsonl");
    if (swipes) return;
    std::ifstream in(dir.File("input.jsonl"));
    std::vector<std::string> opening;
    for (std::string line; std::getline(in, line);) {
      const auto event = engine::ParseJson(line);
      if (event && (*event)["frame"].get<int>() < kFirstSwipe) opening.push_back(line);
    }
    in.close();
    std::ofstream out(dir.File("input.jsonl"));
    for (const std::string& line : opening) out << line << "\n";
  }
  void Tap(int frame, const char* target) {
    std::ofstream(dir.File("input.jsonl"), std::ios::app)
        << R"({"frame":)" << frame << R"(,"type":"tap","target":")" << target << "\"}\n";
  }
  // A fresh profile of a returning player with 16 weapons (Fight opens by weapons owned) on
  // Fight level `level`, run to `frames`.
  engine::Json RunTo(int frames, int level = 0, int maxLevel = 0, bool noAds = false) {
    fs::remove(Profile());
    const std::string save1 = std::string(R"({"coins": 50, "swipeTutor": true, "gameVisit": 3, "noAds": )") +
                              (noAds ? "true" : "false") +
                              R"(, "allWeapons": [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17]})";
    const std::string save5 = R"({"dailyPrizeLastDay": {"value": 134117424000000000}, "fightLevelUnlocked": true, "fightLevel": )" +
                              std::to_string(level) + R"(, "maxFightLevel": )" + std::to_string(maxLevel) + "}";
    StoreRecords({{"save1", save1.c_str()},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38, "arcadeLevelUnlocked": true, "climbLevelUnlocked": true,
                               "targetLevelUnlocked": true, "raceLevelUnlocked": true})"},
                  {"save5", save5.c_str()}});
    EXPECT_EQ(Run(frames, "--seed 7 --data " + dir.File("data")), 0) << ReadFile("log.txt");
    return Dump();
  }
  // Plays of the sound-table key `key` recorded in the dump.
  static int Plays(const engine::Json& dump, const std::string& key) {
    int n = 0;
    for (const engine::Json& play : dump["played"]) {
      const std::string clip = play[0];
      const std::string name = clip.substr(clip.find_last_of('/') + 1);
      n += name.substr(0, name.find_last_of('_')) == key;
    }
    return n;
  }
};

TEST_F(FightEndToEnd, TheCarouselPicksFightAndTheBannerTapStartsTheCountdownAndTheOpponent) {
  UseOpponent(Opponent::Follower);
  Script(false);
  engine::Json dump = RunTo(kBanner - 1);
  ASSERT_EQ(dump["mode"], "Fight") << "the carousel picked Fight";
  ASSERT_EQ(dump["screen"], "GamePlay");
  EXPECT_EQ(dump["fight"]["timersStarted"], 0) << "the round waits for the banner";
  EXPECT_EQ(Plays(dump, "timerFight"), 0);

  // The countdown plays "timerFight"; 2 s later the opponent is let go and throws after its
  // lag of 0.5 s (2.5 s: 147.5 frames).
  dump = RunTo(kBanner + 147);
  EXPECT_EQ(Plays(dump, "timerFight"), 1);
  EXPECT_EQ(dump["fight"]["timersStarted"], 1) << "the tap started the countdown once";
  EXPECT_EQ(dump["fight"]["bot"]["throws"], 0);
  dump = RunTo(kBanner + 150);
  EXPECT_EQ(dump["fight"]["bot"]["throws"], 1) << "the opponent's first throw";
  EXPECT_EQ(dump["gameState"], 0) << "in play";
  EXPECT_EQ(dump["fight"]["curPlatformIndex"], 0) << "the idle player is still on the start";
  EXPECT_FALSE(dump["fight"]["wonWindow"]);
}

TEST_F(FightEndToEnd, ClimbingToTheGoalWinsTheRoundWhoseWindowPaysOnceAndBuildsTheNextLevel) {
  UseOpponent(Opponent::Follower);
  Script(true);
  Tap(kPlain, kWon);
  Tap(kPlain + 2, kWon);  // a second tap during the exit animation

  // The next platform: 1 point and one mark.
  engine::Json dump = RunTo(kFirstSwipe + kSwipeStep - 1);
  ASSERT_EQ(dump["fight"]["curPlatformIndex"], 1) << "the first swipe sticks on the next platform";
  EXPECT_EQ(dump["play"]["actualScore"], 1);
  EXPECT_EQ(dump["fight"]["playerMarks"], 1);
  // Two platforms on: 2 points and two more marks.
  dump = RunTo(kFirstSwipe + 2 * kSwipeStep - 1);
  ASSERT_EQ(dump["fight"]["curPlatformIndex"], 3) << "the second swipe skips a platform";
  EXPECT_EQ(dump["play"]["actualScore"], 3);
  EXPECT_EQ(dump["fight"]["playerMarks"], 3);
  EXPECT_LE(dump["fight"]["bot"]["curPlatform"].get<int>(), 3) << "the opponent follows";

  // The goal: "winFight", the record notice, and 1 s later the won window.
  dump = RunTo(kFirstSwipe + 3 * kSwipeStep - 1);
  ASSERT_EQ(dump["fight"]["roundsWon"], 1) << "the third swipe sticks in the goal";
  EXPECT_EQ(Plays(dump, "winFight"), 1);
  EXPECT_EQ(dump["fight"]["playerMarks"], 4) << "the goal is the level's fourth mark";
  EXPECT_EQ(dump["fight"]["maxFightLevel"], 1);
  EXPECT_TRUE(dump["fight"]["recordNotice"]) << "the level's first win";
  dump = RunTo(kPlain - 1);
  const engine::Json& won = dump["fight"];
  ASSERT_TRUE(won["wonWindow"]);
  EXPECT_EQ(won["roundText"], "#1");
  EXPECT_EQ(won["rewardCount"], "10");
  EXPECT_EQ(won["adsRewardCount"], "20");
  EXPECT_EQ(won["roundsLost"], 0) << "the opponent never led";
  EXPECT_EQ(dump["dimAlpha"], 200) << "the level is dimmed under the window";
  EXPECT_EQ(dump["coins"], 50);

  // The plain button, tapped twice, pays 10 once and builds level index 1 with a new countdown.
  dump = RunTo(kPlain + 60);
  const engine::Json& next = dump["fight"];
  EXPECT_EQ(dump["coins"], 60);
  EXPECT_FALSE(next["wonWindow"]);
  EXPECT_EQ(next["fightLevel"], 1);
  EXPECT_EQ(next["bot"]["curLevel"], 1);
  EXPECT_EQ(next["curPlatformIndex"], 0);
  EXPECT_EQ(next["timersStarted"], 2) << "the next round's countdown";
  EXPECT_EQ(Plays(dump, "timerFight"), 2);
  EXPECT_EQ(dump["dimAlpha"], 0);
  const engine::Json saved = Stored("save5");
  EXPECT_EQ(saved["fightLevel"], 1);
  EXPECT_EQ(saved["maxFightLevel"], 1);
}

TEST_F(FightEndToEnd, WinningALevelWonBeforeShowsNoRecordNotice) {
  UseOpponent(Opponent::Follower);
  Script(true);
  const engine::Json dump = RunTo(kFirstSwipe + 3 * kSwipeStep - 1, 0, 1);
  ASSERT_EQ(dump["fight"]["roundsWon"], 1);
  EXPECT_FALSE(dump["fight"]["recordNotice"]);
  EXPECT_EQ(dump["fight"]["maxFightLevel"], 1);
}

TEST_F(FightEndToEnd, ALostRoundCountsDownFiveToOneThenTheFirstLevelIsBuilt) {
  UseOpponent(Opponent::Racer);
  Script(false);
  // The opponent needs four throws of about a second to the goal of level 0.
  int lostAt = 0;
  engine::Json dump;
  for (int frame = kBanner + 300; frame <= kBanner + 600 && !lostAt; frame += 30) {
    dump = RunTo(frame, 2);
    if (dump["fight"]["lostWindow"]) lostAt = frame;
  }
  ASSERT_GT(lostAt, 0) << "the opponent took the round";
  EXPECT_EQ(dump["fight"]["roundsLost"], 1);
  EXPECT_EQ(dump["fight"]["enemyMarks"], 5) << "level 2's five marks, the goal the last";
  EXPECT_EQ(Plays(dump, "loseFight"), 1);
  EXPECT_TRUE(dump["fight"]["yesAdsShown"]) << "with ads the video button";
  EXPECT_FALSE(dump["fight"]["yesShown"]);

  // The read-out, a second apart: 5, 4, 3, 2, 1 with a tick at each change, then level 0.
  std::vector<std::string> shown;
  for (int k = 0; k < 5; ++k) shown.push_back(RunTo(lostAt + 59 * k + 20, 2)["fight"]["lostTimer"]);
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  dump = RunTo(lostAt + 59 * 5 + 40, 2);
  EXPECT_EQ(Plays(dump, "continueWindowTimer"), 5);
  EXPECT_FALSE(dump["fight"]["lostWindow"]);
  EXPECT_EQ(dump["fight"]["fightLevel"], 0) << "back to the first level";
  EXPECT_EQ(dump["fight"]["bot"]["curLevel"], 0);
  EXPECT_EQ(dump["fight"]["timersStarted"], 2);
}

TEST_F(FightEndToEnd, OnTheLostWindowYesPlaysTheLevelAgainAndNoGoesBackToTheFirst) {
  UseOpponent(Opponent::Racer);
  Script(false);
  int lostAt = 0;
  for (int frame = kBanner + 300; frame <= kBanner + 900 && !lostAt; frame += 30)
    if (RunTo(frame, 4, 0, true)["fight"]["lostWindow"]) lostAt = frame;
  ASSERT_GT(lostAt, 0) << "the opponent took level 4";

  // With ads switched off the free button shows; "yes" builds level 4 again.
  Tap(lostAt + 30, kYes);
  Tap(lostAt + 32, kNo);  // too late: the first choice is taken
  engine::Json dump = RunTo(lostAt + 30 - 1, 4, 0, true);
  EXPECT_TRUE(dump["fight"]["yesShown"]);
  EXPECT_FALSE(dump["fight"]["yesAdsShown"]);
  dump = RunTo(lostAt + 90, 4, 0, true);
  EXPECT_FALSE(dump["fight"]["lostWindow"]);
  EXPECT_EQ(dump["fight"]["fightLevel"], 4);
  EXPECT_EQ(dump["fight"]["bot"]["curLevel"], 4);
  EXPECT_EQ(dump["fight"]["bot"]["curPlatform"], 0) << "the opponent is back on the start";
  EXPECT_EQ(dump["fight"]["timersStarted"], 2);

  // "No" builds level 0.
  Script(false);
  Tap(lostAt + 30, kNo);
  dump = RunTo(lostAt + 90, 4, 0, true);
  EXPECT_FALSE(dump["fight"]["lostWindow"]);
  EXPECT_EQ(dump["fight"]["fightLevel"], 0);
  EXPECT_EQ(dump["fight"]["bot"]["curLevel"], 0);
  EXPECT_EQ(dump["fight"]["timersStarted"], 2);
}

}  // namespace
