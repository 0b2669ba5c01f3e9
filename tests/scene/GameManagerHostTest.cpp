/*
 * Runs the built game as a child process and judges it by the files it leaves. A test stores
 * records in the profile, calls Run, then checks the returned dump, the log or the stored records.
 * Test and game meet only through files in one temporary folder, so records go in before Run and
 * are read back after it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "GameBinaryFixture.h"
#include "TempDir.h"
#include "engine/json/Json.h"
#include "engine/storage/Preferences.h"

namespace {

// The headless game as a player's machine runs it, with its profile in a temporary folder.
class GameManagerHostTest : public ::testing::Test {
 protected:
  std::string Profile() const { return dir.File("prefs.sqlite"); }

  // An ASSERT that fails in here returns from this helper only; the calling test carries on with
  // the failure recorded.
  void StoreRecord(const std::string& key, const engine::Json& value) {
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(Profile()));
    prefs.SetString(key, engine::ToPrettyJson(value));
    ASSERT_TRUE(prefs.Save());
  }
  // Opens the profile anew on each call, so the text is what the finished run stored.
  std::string StoredText(const std::string& key) {
    engine::Preferences prefs;
    prefs.Open(Profile());
    return prefs.GetString(key);
  }

  // Runs thunk headless for the frames and returns its dump.
  engine::Json Run(int frames, const std::string& extra = "") {
    const std::string dump = dir.File("dump.json");
    const std::string command = std::string(THUNK_TEST_BIN) + " --headless --home " + dir.Path() + "/home --profile " +
                                Profile() + " --data " + THUNK_TEST_DATA + " --log " + Log() + " --frames " +
                                std::to_string(frames) + " --dump " + dump + " " + extra + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, so the exit code has to be unpacked from it. This is an
    // EXPECT because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::ParseJson(text.str());
    // A dump that does not parse becomes an empty object, so the tests' lookups fall back to their
    // defaults. Those differ from the expected values, as -1 does from 100 coins, so such a run
    // fails its checks.
    return parsed ? *parsed : engine::Json::object();
  }
  std::string Log() const { return dir.File("thunk.log"); }
  std::string LogText() const {
    std::ifstream in(Log());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  test::TempDir dir;
};

TEST_F(GameManagerHostTest, FreshProfileWaitsInTheConsentWindow) {
  const engine::Json dump = Run(300);
  EXPECT_EQ(dump.value("consentWindowWaiting", false), true) << dump.dump();
  EXPECT_EQ(dump.value("screen", ""), "Menu");
  EXPECT_EQ(dump.value("gameState", -1), 2) << "still in the menu";
  EXPECT_EQ(dump.value("firstDateState", -1), 0);
  EXPECT_EQ(dump.value("coins", -1), 100);
  EXPECT_FALSE(StoredText("save12").empty()) << "the new player's records were saved";
}

TEST_F(GameManagerHostTest, ConsentedFinishedProfileReachesPlayInMeditation) {
  StoreRecord("save1", {{"coins", 345}, {"swipeTutor", true}, {"gameVisit", 4}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save12", {{"firstDateState", 38}});
  StoreRecord("save5", *engine::ParseJson(test::kDailyPrizeTaken));
  const engine::Json dump = Run(120, "--dpi 160");
  EXPECT_EQ(dump.value("consentWindowWaiting", true), false) << dump.dump();
  EXPECT_EQ(dump.value("screen", ""), "GamePlay");
  EXPECT_EQ(dump.value("mode", ""), "Meditation");
  EXPECT_EQ(dump.value("gameState", -1), 0);
  EXPECT_EQ(dump.value("firstDateState", -1), 38);
  EXPECT_EQ(dump.value("coins", -1), 345);
  EXPECT_EQ(dump.value("dragThreshold", -1), 11);
}

TEST_F(GameManagerHostTest, ScriptedFocusLossSavesAndIsLogged) {
  StoreRecord("save1", {{"coins", 345}, {"swipeTutor", true}, {"gameVisit", 4}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save12", {{"firstDateState", 38}});
  const std::string input = dir.File("input.jsonl");
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before Run starts the game. Its last event is at frame 91, within the 120 frames run.
  std::ofstream(input) << "{\"frame\":60,\"type\":\"focus\",\"value\":false}\n"
                          "{\"frame\":61,\"type\":\"clock\",\"seconds\":360}\n"
                          "{\"frame\":62,\"type\":\"focus\",\"value\":true}\n"
                          "{\"frame\":90,\"type\":\"pause\",\"value\":true}\n"
                          "{\"frame\":91,\"type\":\"pause\",\"value\":false}\n";
  Run(120, "--input " + input);
  const std::string log = LogText();
  // Each text is searched for on its own, so their order in the log is not checked.
  for (const char* line : {"focus False", "focus True", "pause True", "pause False"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // Saved at the focus loss: the stored record now has every field, not just the three
  // written above.
  auto save1 = engine::ParseJson(StoredText("save1"));
  ASSERT_TRUE(save1.has_value());
  EXPECT_EQ(save1->value("coins", -1), 345);
  EXPECT_TRUE(save1->contains("weaponStates"));
}

}  // namespace
