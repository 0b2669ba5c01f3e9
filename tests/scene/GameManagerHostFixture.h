#pragma once
// The headless game as a player's machine runs it (the built program), with its profile in a
// temporary folder: records stored before the run, the dump and the log read after it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "engine/json/Json.h"
#include "engine/storage/Preferences.h"

namespace test {

class GameManagerHostTest : public ::testing::Test {
 protected:
  std::string Profile() const { return dir.File("prefs.sqlite"); }

  void StoreRecord(const std::string& key, const engine::Json& value) {
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(Profile()));
    prefs.SetString(key, engine::ToPrettyJson(value));
    ASSERT_TRUE(prefs.Save());
  }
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
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::ParseJson(text.str());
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

}  // namespace test
