// The game binary as it is built: the settings pop-up opened by a tap, ten presses where a
// developer build puts the console's hidden element (the pop-up's title), then a test access
// code and the asset's money code typed and entered. A player build has no console at all;
// a developer build opens it but the test code is not the access code. Either way no coins
// move and neither typed text reaches the log, the dump or the saved records. The codes
// asset holds the access code only as a salted hash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameBinaryFixture.h"
#include "engine/json/Json.h"
#include "engine/storage/Preferences.h"
#include "scene/DeveloperConsole.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTestAccessCode = "Test-Access-42";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DeveloperConsoleBinary : public test::GameBinaryTest {
 protected:
  void SetUp() override {
    StoreRecords({{"save1", R"({"coins": 70, "swipeTutor": true, "gameVisit": 3})"},
                  {"save7", R"({"policyAgree": true})"},
                  {"save12", R"({"firstDateState": 38})"},
                  {"save5", test::kDailyPrizeTaken}});
    auto asset = engine::ParseJson(ReadAll(fs::path(THUNK_TEST_DATA) / "Cheats" / "CheatsData.json"));
    ASSERT_TRUE(asset && asset->is_object());
    codes = *asset;
    moneyCode = codes.value("moneyCode", std::string());
    ASSERT_FALSE(moneyCode.empty());
  }

  engine::Json codes;
  std::string moneyCode;
};

TEST_F(DeveloperConsoleBinary, PressesAndCodesOnTheSettingsTitleChangeNothingAndLeaveNoTrace) {
  {
    std::ofstream script(dir.File("input.jsonl"));
    script << R"({"frame":20,"type":"tap","target":"Screens/GuiCanvas/GamePlay/SettingsButton"})" "\n";
    for (int i = 0; i < 10; ++i)
      script << R"({"frame":)" << 80 + 2 * i << R"(,"type":"down","x":540,"y":195})" "\n"
             << R"({"frame":)" << 81 + 2 * i << R"(,"type":"up","x":540,"y":195})" "\n";
    for (const std::string& text : {std::string(kTestAccessCode), moneyCode})
      script << R"({"frame":)" << (text == kTestAccessCode ? 110 : 120) << R"(,"type":"text","text":")" << text
             << "\"}\n"
             << R"({"frame":)" << (text == kTestAccessCode ? 111 : 121) << R"(,"type":"key","key":"Return"})" "\n";
    script << R"({"frame":150,"type":"quit"})" "\n";
  }
  ASSERT_EQ(Run(200), 0) << ReadFile("log.txt");
  const std::string log = ReadFile("log.txt");
  const engine::Json dump = Dump();
  EXPECT_LT(dump.value("frame", 1000), 200) << "the scripted quit";
  EXPECT_EQ(dump.value("popUps", engine::Json::array()), engine::Json::array({"Settings"})) << log;
  if (thunk::scene::DeveloperConsolePlaced()) {
    ASSERT_TRUE(dump.contains("console"));
    EXPECT_FALSE(dump["console"].value("admin", true)) << "the test code is not the access code";
  } else {
    EXPECT_FALSE(dump.contains("console")) << "a player build has no console";
    EXPECT_EQ(log.find("[CheatsData]"), std::string::npos) << "nor loads its codes";
  }
  EXPECT_EQ(dump.value("coins", -1), 70);
  EXPECT_EQ(Stored("save1").value("coins", -1), 70);

  std::string records;
  {
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(Profile()));
    for (int i = 1; i <= 12; ++i) records += prefs.GetString("save" + std::to_string(i)) + "\n";
    records += prefs.GetString("playerComplexity") + prefs.GetString("dailyQuestsSaveData");
  }
  for (const std::string& typed : {std::string(kTestAccessCode), moneyCode}) {
    EXPECT_EQ(log.find(typed), std::string::npos) << typed;
    EXPECT_EQ(ReadFile("dump.json").find(typed), std::string::npos) << typed;
    EXPECT_EQ(records.find(typed), std::string::npos) << typed;
  }
}

TEST_F(DeveloperConsoleBinary, TheDataFolderHoldsTheAccessCodeOnlyAsASaltedHash) {
  EXPECT_EQ(codes.value("adminKeyHash", std::string()).rfind("$argon2id$", 0), 0u);
  EXPECT_FALSE(codes.contains("adminKey"));
  for (const auto& entry : fs::recursive_directory_iterator(THUNK_TEST_DATA)) {
    if (entry.is_regular_file() && entry.file_size() < (8u << 20)) {
      EXPECT_EQ(ReadAll(entry.path()).find(kTestAccessCode), std::string::npos) << entry.path();
    }
  }
}

}  // namespace
