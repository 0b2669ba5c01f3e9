// The game binary run headless on a player past the onboarding whose chest is ready and whose
// day's prize is due: the calendar opens by itself, Get and the take pay the first cell; the
// chest opens from the play screen and is tapped through; the quit saves. The saved records
// hold the balance, the chest's count and stamp and the calendar's day at the clock's time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameBinaryFixture.h"
#include "ScriptedInput.h"
#include "engine/json/Json.h"

namespace {

constexpr long long kTicksPerSecond = 10'000'000;
// The headless host's start, 2026-01-01 12:00 UTC, in file time.
constexpr long long kStart = 134117424000000000;
constexpr int kCoins = 300, kFirstCell = 100, kPileCoins = 25;
constexpr const char* kGet = "Screens/GuiCanvas/DailyPrize/Body/Calendar/ButtonGet";
constexpr const char* kTake = "Screens/GuiCanvas/DailyPrize/Body/Reveal/TakeButtons/ButtonCollectSmall";
constexpr const char* kChestButton = "Screens/GuiCanvas/GamePlay/GachaButton";
constexpr const char* kChest = "Screens/RewardsCanvas/GachaView";
constexpr const char* kRemindNo = "Screens/RewardsCanvas/PopUpRemind/Panel/Button1";

class RewardsEndToEnd : public test::GameBinaryTest {
 protected:
  static void WriteTapOn(std::ostream& out, int frame, const char* target) {
    out << R"({"frame":)" << frame << R"(,"type":"tap","target":")" << target << "\"}\n";
  }
};

TEST_F(RewardsEndToEnd, TheCalendarThenTheChestThenAQuitSaveTheirRecords) {
  const std::string save1 = R"({"coins": 300, "swipeTutor": true, "gameVisit": 3, "gachaOpenCount": 0,
                                "lastGachaSpinDate": {"value": )" + std::to_string(kStart - 3600 * kTicksPerSecond) + "}}";
  const std::string save5 = R"({"dailyPrizeDay": 0, "dailyPrizeLastDay": {"value": )" +
                            std::to_string(kStart - 25 * 3600 * kTicksPerSecond) + "}}";
  StoreRecords({{"save1", save1.c_str()}, {"save7", R"({"policyAgree": true})"},
                {"save12", R"({"firstDateState": 38})"}, {"save5", save5.c_str()}});
  constexpr int kFrames = 1700;
  {
    std::ofstream input(dir.File("input.jsonl"));
    WriteTapOn(input, 420, kGet);
    WriteTapOn(input, 560, kTake);
    WriteTapOn(input, 800, kChestButton);
    // The chest drops; a new player's first chest holds at least two piles: open, two piles.
    for (int i = 0; i < 3; ++i) WriteTapOn(input, 900 + 40 * i, kChest);
    // The rest by touches where the chest shows: up to four piles more and the collect.
    for (int i = 0; i < 5; ++i) test::WriteTap(input, 1020 + 40 * i, 540, 960);
    WriteTapOn(input, 1380, kRemindNo);
    input << R"({"frame":1600,"type":"quit"})" << "\n";
  }
  ASSERT_EQ(Run(kFrames), 0) << ReadFile("log.txt");
  const std::string log = ReadFile("log.txt");
  const engine::Json dump = Dump();
  const engine::Json u1 = Stored("save1"), u4 = Stored("save5");
  const long long end = kStart + static_cast<long long>(kFrames) * kTicksPerSecond;

  EXPECT_NE(log.find("[GuiManager] screen DailyPrize (from Menu)"), std::string::npos) << "the calendar opened by itself";
  EXPECT_EQ(u4.value("dailyPrizeDay", -1), 1) << log;
  const long long prizeDay = u4["dailyPrizeLastDay"].value("value", 0LL);
  EXPECT_GT(prizeDay, kStart) << "the claim's time on the run's clock";
  EXPECT_LT(prizeDay, end);

  EXPECT_EQ(u1.value("gachaOpenCount", -1), 1) << log;
  const long long spin = u1["lastGachaSpinDate"].value("value", 0LL);
  EXPECT_GT(spin, prizeDay) << "the chest opened after the claim";
  EXPECT_LT(spin, end);

  const int coins = u1.value("coins", -1);
  EXPECT_EQ(coins, dump.value("coins", -2)) << "the balance saved at the quit";
  const int chestCoins = coins - kCoins - kFirstCell;
  EXPECT_EQ(chestCoins % kPileCoins, 0) << coins;
  EXPECT_GE(chestCoins / kPileCoins, 2) << "the first chest's coins";
  EXPECT_LE(chestCoins / kPileCoins, 6);
}

}  // namespace
