// The game binary run headless on a returning player with a stored quest day: landings in
// Meditation complete the first card's quest, its toast shows, the quest button opens the
// window and the take button pays; a second run lands twice more and quits without opening
// the window, and the quit's save keeps that progress.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "engine/json/Json.h"

namespace {

// 2026-01-02 06:00 on the headless host's clock (offset 0): the stored day is still running.
constexpr long long kResetAhead = 134118072000000000;
// Quest 0 counts 50 Meditation landings; quest 54 the landings in a row of an attempt.
constexpr int kQuestCount = 50, kQuestReward = 100;
constexpr const char* kButton = "Screens/GuiCanvas/GamePlay/DailyQuestsButton/Body/Button";
constexpr const char* kTake = "Screens/DailyQuestsCanvas/DailyQuestsPopUp/MovingGroup/Cards/Card0/BaseInfo/GetButton";

class DailyQuestsEndToEnd : public test::GameBinaryTest {
 protected:
  static void WriteTapOn(std::ostream& out, int frame, const char* target) {
    out << R"({"frame":)" << frame << R"(,"type":"tap","target":")" << target << "\"}\n";
  }
};

TEST_F(DailyQuestsEndToEnd, LandingsCompleteTheQuestTheWindowPaysItAndAQuitKeepsTheNextQuestsProgress) {
  const std::string day = R"({"updateDate": {"value": )" + std::to_string(kResetAhead) +
                          R"(}, "currentDayQuests": [{"id": 0, "progress": )" + std::to_string(kQuestCount - 2) +
                          R"(, "completed": false, "rewarded": false}, {"id": 54, "progress": 0, "completed": false,
                             "rewarded": false}, {"id": 30, "progress": 0, "completed": false, "rewarded": false}],
                             "currentDayCards": [], "totalRewardReceived": false})";
  StoreRecords({{"save1", R"({"coins": 300, "swipeTutor": true, "gameVisit": 3})"},
                {"save7", R"({"policyAgree": true})"},
                {"save12", R"({"firstDateState": 38})"},
                {"save5", test::kDailyPrizeTaken},
                {"dailyQuestsSaveData", day.c_str()}});
  {
    // The two landings that bring the quest to its count, once the splash (at most 6 s) has
    // set up the day.
    std::ofstream input(dir.File("input.jsonl"));
    test::WriteMediumSwipe(input, 420);
    test::WriteMediumSwipe(input, 540);
    WriteTapOn(input, 680, kButton);
    WriteTapOn(input, 740, kTake);
    input << R"({"frame":950,"type":"quit"})" << "\n";
  }
  const int status = Run(1000);
  ASSERT_EQ(status, 0) << ReadFile("log.txt");
  const std::string log = ReadFile("log.txt");
  engine::Json quests = Stored("dailyQuestsSaveData");
  ASSERT_EQ(quests["currentDayQuests"].size(), 3u) << log;
  EXPECT_EQ(quests["currentDayQuests"][0]["id"], 0);
  EXPECT_EQ(quests["currentDayQuests"][0]["progress"], kQuestCount) << log;
  EXPECT_EQ(quests["currentDayQuests"][0]["completed"], true);
  EXPECT_EQ(quests["currentDayQuests"][0]["rewarded"], true);
  EXPECT_GE(Stored("save1").value("coins", -1), 300 + kQuestReward) << "the quest's reward is in the coins";
  const int coinsAfterFirst = Stored("save1").value("coins", -1);

  // Two landings more and a quit without opening the window.
  {
    std::ofstream input(dir.File("input.jsonl"), std::ios::trunc);
    test::WriteMediumSwipe(input, 420);
    test::WriteMediumSwipe(input, 540);
    input << R"({"frame":680,"type":"quit"})" << "\n";
  }
  ASSERT_EQ(Run(720), 0) << ReadFile("log.txt");
  quests = Stored("dailyQuestsSaveData");
  EXPECT_EQ(quests["currentDayQuests"][0]["rewarded"], true);
  EXPECT_EQ(quests["currentDayQuests"][1]["id"], 54);
  EXPECT_EQ(quests["currentDayQuests"][1]["progress"], 2) << ReadFile("log.txt");
  EXPECT_GE(Stored("save1").value("coins", -1), coinsAfterFirst);
}

}  // namespace
