// A Fight round in the game binary with real physics: a returning player with Fight open picks
// it on the modes carousel, taps the banner to start the round and stays idle while the
// opponent's round goes on. The dump shows the countdown started once by the tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "engine/json/Json.h"

namespace {

constexpr int kBanner = 340;  // the banner is tapped, the countdown starts

class FightEndToEnd : public test::GameBinaryTest {
 protected:
  void SetUp() override {
    std::ofstream out(dir.File("input.jsonl"));
    test::WriteTap(out, 20, 670, 1770);  // the down bar's modes button
    // Five drags of one card each from Meditation to Fight, then a tap on the centred card.
    for (int k = 0; k < 5; ++k) {
      const int f = 40 + 50 * k;
      out << R"({"frame":)" << f << R"(,"type":"down","x":540,"y":900})" << "\n";
      for (int i = 1; i <= 6; ++i)
        out << R"({"frame":)" << f + i << R"(,"type":"drag","x":)" << 540 - 50 * i << R"(,"y":900})" << "\n";
      out << R"({"frame":)" << f + 7 << R"(,"type":"up","x":240,"y":900})" << "\n";
    }
    test::WriteTap(out, 300, 540, 900);
    out << R"({"frame":)" << kBanner << R"(,"type":"tap","target":"Screens/FightCanvas/FightBossMessage"})" << "\n";
  }
  engine::Json RunTo(int frames) {
    std::filesystem::remove(Profile());
    StoreRecords({{"save1", R"({"coins": 50, "swipeTutor": true, "gameVisit": 3, "allWeapons": [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17]})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38, "arcadeLevelUnlocked": true, "climbLevelUnlocked": true,
                               "targetLevelUnlocked": true, "raceLevelUnlocked": true})"},
                  {"save5", R"({"dailyPrizeLastDay": {"value": 134117424000000000}, "fightLevelUnlocked": true})"}});
    EXPECT_EQ(Run(frames, "--seed 7"), 0) << ReadFile("log.txt");
    return Dump();
  }
};

TEST_F(FightEndToEnd, TheCarouselPicksFightAndTheBannerTapStartsTheRound) {
  engine::Json dump = RunTo(kBanner - 1);
  ASSERT_EQ(dump["mode"], "Fight") << "the carousel picked Fight";
  ASSERT_EQ(dump["screen"], "GamePlay");
  EXPECT_EQ(dump["fight"]["timersStarted"], 0) << "the round waits for the banner";

  dump = RunTo(kBanner + 300);
  const engine::Json& fight = dump["fight"];
  EXPECT_EQ(dump["mode"], "Fight");
  EXPECT_EQ(dump["gameState"], 0) << "in play";
  EXPECT_EQ(fight["timersStarted"], 1) << "the tap started the countdown once";
  EXPECT_EQ(fight["curPlatformIndex"], 0) << "the idle player is still on the start";
  EXPECT_FALSE(fight["wonWindow"]);
  EXPECT_EQ(fight["fightLevel"], 0);
}

}  // namespace
