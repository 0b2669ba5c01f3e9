// The game binary driven by taps on objects alone, from a profile past the onboarding that
// has not given consent: the agreement and play-now, each bar button open and closed, the
// coin bank offline, settings, and the back key to the quit dialog and No. The screens the
// log names and the dump's end state match the path taken.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameBinaryFixture.h"
#include "engine/json/Json.h"

namespace {

class ScreensByTaps : public test::GameBinaryTest {
 protected:
  void SetUp() override {
    StoreRecords({{"save1", R"({"coins": 50, "swipeTutor": true, "gameVisit": 3})"},
                  {"save12", R"({"firstDateState": 38})"},
                  {"save5", test::kDailyPrizeTaken}});
  }
  void Script(const std::vector<std::pair<int, std::string>>& taps, const std::string& extra = "") {
    std::ofstream out(dir.File("input.jsonl"));
    for (const auto& [frame, target] : taps)
      out << R"({"frame":)" << frame << R"(,"type":"tap","target":")" << target << "\"}\n";
    out << extra;
  }
  // The screens the controller changed to, in order.
  std::vector<std::string> Screens() {
    std::vector<std::string> seen;
    std::istringstream log(ReadFile("log.txt"));
    const std::string mark = "[GuiManager] screen ";
    for (std::string line; std::getline(log, line);)
      if (const size_t at = line.find(mark); at != std::string::npos) {
        const std::string rest = line.substr(at + mark.size());
        seen.push_back(rest.substr(0, rest.find(' ')));
      }
    return seen;
  }
};

constexpr const char* kBar = "Screens/GuiCanvas/DownButtonGroup/";

TEST_F(ScreensByTaps, ConsentEveryBarButtonSettingsAndTheQuitDialog) {
  const std::string bar = kBar;
  Script({{5, "Screens/ConsentCanvas/GdprWindow/AgreePrivacyToggle"},
          {10, "Screens/ConsentCanvas/GdprWindow/GdprPlayNow"},
          {40, bar + "CollectButton"},
          {70, bar + "CollectButton"},
          {100, bar + "BagesButton"},
          {130, bar + "BagesButton"},
          {160, bar + "ModesButton"},
          {190, bar + "ModesButton"},
          // Offline: the coin bank answers with the no-connection pop-up.
          {220, bar + "MoneyShopButton"},
          {260, "Screens/GuiCanvas/PopUpNoConnection/Panel/Button0"},
          {340, "Screens/GuiCanvas/GamePlay/SettingsButton"},
          {380, "Screens/SettingsCanvas/Settings/Close"},
          {500, "Screens/GuiCanvas/ExitWindow/Panel/Button0"}},
         R"({"frame":460,"type":"key","key":"Escape"})" "\n");
  ASSERT_EQ(Run(600), 0) << ReadFile("log.txt");
  EXPECT_EQ(Screens(), (std::vector<std::string>{"GamePlay", "Weapons", "GamePlay", "Achivments", "GamePlay", "Modes",
                                                 "GamePlay"}));
  const engine::Json dump = Dump();
  EXPECT_EQ(dump.value("frame", 0), 600) << "no quit";
  EXPECT_EQ(dump.value("screen", ""), "GamePlay");
  EXPECT_EQ(dump.value("previousScreen", ""), "Modes");
  EXPECT_EQ(dump["popUps"], engine::Json::array());
  EXPECT_EQ(dump.value("fadeStatus", -1), 0);
  EXPECT_EQ(dump.value("dimAlpha", -1), 0);
  EXPECT_FALSE(dump.value("consentWindowWaiting", true));
  EXPECT_TRUE(Stored("save7").value("policyAgree", false));
}

TEST_F(ScreensByTaps, ATapOnAHiddenOrCoveredObjectEndsTheRunWithAnError) {
  for (const char* target : {"Screens/GuiCanvas/ExitWindow/Panel/Button0", "Screens/GuiCanvas/GamePlay/SettingsButton",
                             "Screens/NoSuchThing"}) {
    Script({{5, target}});
    EXPECT_EQ(Run(30), 1 << 8) << target;
    EXPECT_NE(ReadFile("log.txt").find("host: cannot tap: "), std::string::npos) << target;
  }
}

}  // namespace
