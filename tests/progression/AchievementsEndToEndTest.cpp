// The game binary run headless on a returning player one landing short of the first landing
// achievement: a scripted landing opens the reward pop-up, a tap on its take button pays,
// and the quit's save keeps the taken state and the coins.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace {

constexpr const char* kTake = "Screens/AchivmentsCanvas/AchivmentsPopUp/Panel/TakeButton/Button";

class AchievementsEndToEnd : public test::GameBinaryTest {};

TEST_F(AchievementsEndToEnd, OneLandingOpensThePopUpAndTheTakeIsSaved) {
  engine::Resources::SetDataRoot(THUNK_TEST_DATA);
  const engine::Json first = engine::Resources::LoadJson("Achivments/AchivmentsItems").value()["list"][0];
  const int target = first["target"].get<int>(), reward = first["reward"].get<int>();
  const std::string main = R"({"coins": 300, "swipeTutor": true, "gameVisit": 3, "throws": )" + std::to_string(target - 1) + "}";
  StoreRecords({{"save1", main.c_str()},
                {"save7", R"({"policyAgree": true})"},
                {"save12", R"({"firstDateState": 38})"},
                {"save5", test::kDailyPrizeTaken}});
  {
    std::ofstream input(dir.File("input.jsonl"));
    test::WriteMediumSwipe(input, 420);
    input << R"({"frame":600,"type":"tap","target":")" << kTake << "\"}\n";
    input << R"({"frame":700,"type":"quit"})" << "\n";
  }
  ASSERT_EQ(Run(760), 0) << ReadFile("log.txt");
  const engine::Json saved = Stored("save1");
  ASSERT_TRUE(saved.contains("achivmentStates")) << ReadFile("log.txt");
  EXPECT_EQ(saved["achivmentStates"][0], 2) << "taken";
  EXPECT_EQ(saved.value("throws", 0), target);
  EXPECT_GE(saved.value("coins", 0), 300 + reward) << "the reward is in the coins";
  EXPECT_LT(saved.value("coins", 0), 300 + 3 * reward) << "the plain take, paid once";
}

}  // namespace
