// The game binary run headless in Meditation with a few quick scripted throws: 3 s after the
// last stick the sticks and flips are paid as coins, the best is their sum, and the records
// the quit saves hold both.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "engine/json/Json.h"

namespace {

class MeditationEndToEnd : public test::GameBinaryTest {
 protected:
  // A returning player past the onboarding with 100 coins, consent given.
  void SetUp() override {
    StoreRecords({{"save1", R"({"coins": 100, "swipeTutor": true, "gameVisit": 3})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38})"},
                  {"save5", test::kDailyPrizeTaken}});
  }
};

TEST_F(MeditationEndToEnd, QuickSticksArePaidAsCoinsThreeSecondsAfterTheLastOne) {
  {
    std::ofstream out(dir.File("input.jsonl"));
    test::WriteMediumSwipe(out, 30);
    // Straight up from where it stands: back on the same platform, each within 3 s of the
    // previous stick.
    test::WriteSwipe(out, 130, 540, 1400, 0, 450);
    test::WriteSwipe(out, 230, 540, 1400, 0, 450);
  }
  ASSERT_EQ(Run(600), 0);
  const engine::Json dump = Dump();
  ASSERT_TRUE(dump.contains("play")) << dump.dump();
  const engine::Json& play = dump["play"];
  const int sticks = Stored("save10").value("comboSuccesfullSticks", -1);
  const int flips = play.value("flips", -1);
  ASSERT_GE(sticks, 2) << "the quick throws stuck";
  ASSERT_GE(flips, 0);
  const int paid = sticks + flips;
  EXPECT_EQ(dump.value("coins", -1), 100 + paid);
  EXPECT_EQ(play["bests"].value("Meditation", -1), paid) << "one bank of every point";
  EXPECT_EQ(play.value("score", -1), 0) << "the counter is empty after the bank";
  EXPECT_EQ(play.value("actualScore", -1), 0);

  const engine::Json saved = Stored("save1");
  EXPECT_EQ(saved.value("coins", -1), 100 + paid);
  EXPECT_EQ(saved.value("meditationMaxThrust", -1), paid);
}

}  // namespace
