#pragma once
// The game binary run headless in a temporary folder that holds its profile, home, input
// script ("input.jsonl"), dump and log; the saved records and the dump read back as JSON.
// Only test executables know the binary and data paths, so this stays a header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "TempDir.h"
#include "engine/json/Json.h"
#include "engine/storage/Preferences.h"

namespace test {

// PlayerDataU4 with the day's prize taken at the headless host's start (2026-01-01 12:00
// UTC), so a returning player starts in play and not on the daily prize calendar.
inline constexpr const char* kDailyPrizeTaken = R"({"dailyPrizeLastDay": {"value": 134117424000000000}})";

class GameBinaryTest : public ::testing::Test {
 protected:
  std::string Profile() const { return dir.File("prefs.sqlite"); }

  // Stores these records (key, JSON text) in the profile before a run.
  void StoreRecords(std::initializer_list<std::pair<const char*, const char*>> records) {
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(Profile()));
    for (const auto& [key, text] : records) prefs.SetString(key, text);
    ASSERT_TRUE(prefs.Save());
    prefs.Close();
  }

  // Runs `frames` frames with the input script, the dump and the log, past the splash picture
  // unless `splash`; `extra` is appended to the command line. Returns the shell's status.
  int Run(int frames, const std::string& extra = "", bool splash = false) {
    std::ostringstream cmd;
    cmd << THUNK_TEST_BIN << " --headless" << (splash ? "" : " --skip-splash") << " --frames " << frames << " --profile " << Profile() << " --home "
        << dir.File("home") << " --data " << THUNK_TEST_DATA << " --input " << dir.File("input.jsonl") << " --dump "
        << dir.File("dump.json") << " --log " << dir.File("log.txt") << " " << extra;
    return std::system(cmd.str().c_str());
  }

  // Copies the checked-in input script at `path` (under tests/) to the run's "input.jsonl".
  void UseScript(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path script = fs::path(THUNK_TEST_DATA).parent_path() / "tests" / path;
    ASSERT_TRUE(fs::exists(script)) << script;
    fs::copy_file(script, dir.File("input.jsonl"), fs::copy_options::overwrite_existing);
  }

  // A saved record, or an empty object when it is missing or unreadable.
  engine::Json Stored(const std::string& key) {
    engine::Preferences prefs;
    EXPECT_TRUE(prefs.Open(Profile()));
    auto json = engine::ParseJson(prefs.GetString(key));
    prefs.Close();
    return json ? *json : engine::Json::object();
  }

  // The last run's dump, or an empty object.
  engine::Json Dump() {
    auto json = engine::ParseJson(ReadFile("dump.json"));
    return json ? *json : engine::Json::object();
  }

  std::string ReadFile(const std::string& name) {
    std::ifstream in(dir.File(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempDir dir;
};

}  // namespace test
