// The recorder program: it writes the committed recordings, byte for byte, twice over; it
// names the level and platform it cannot record; it rejects a bad command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the recorder; returns its exit code and fills `err` with what it wrote on stderr.
int Record(const std::string& args, std::string& err, const std::string& errFile) {
  const std::string command = std::string("ulimit -c 0; ") + THUNK_BOTRECORDER + " " + args + " >/dev/null 2>" + errFile;
  const int status = std::system(command.c_str());
  err = Read(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BotRecorderTest, WritesTheCommittedRecordingsTheSameEachRun) {
  test::TempDir dir;
  std::string err;
  ASSERT_EQ(Record("--out " + dir.File("a.json"), err, dir.File("err")), 0) << err;
  ASSERT_EQ(Record("--out " + dir.File("b.json"), err, dir.File("err")), 0) << err;
  const std::string a = Read(dir.File("a.json"));
  EXPECT_EQ(a, Read(dir.File("b.json")));
  EXPECT_EQ(a, Read(std::string(THUNK_TEST_DATA) + "/BotsData/BotsData.json"))
      << "the committed recordings are stale: rerun tools/botrecorder";
}

// A data root that is the game's data with its Fight levels replaced by one level whose
// third platform lies left of the second, then one buried in another.
TEST(BotRecorderTest, ALevelWithAPlatformItCannotReachNamesLevelAndPlatform) {
  test::TempDir dir;
  const fs::path root = dir.File("data");
  fs::create_directories(root / "Fight");
  for (const auto& entry : fs::directory_iterator(THUNK_TEST_DATA))
    if (entry.path().filename() != "Fight") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  std::ofstream(root / "Fight" / "FightLevels.json") << R"({"levels": [{
    "platforms": [{"kind": "Arena", "x": -18, "y": -20}, {"kind": "FightStep", "x": -6, "y": -17},
                  {"kind": "FightStep", "x": -12, "y": -10}],
    "goal": {"kind": "FightGoal", "x": 8, "y": -8}}]})";
  std::string err;
  EXPECT_EQ(Record("--data " + root.string() + " --out " + dir.File("out.json"), err, dir.File("err")), 1);
  EXPECT_NE(err.find("level 0 platform 1: the next platform is not further right"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir.File("out.json")));

  // A second platform buried inside the first one.
  std::ofstream(root / "Fight" / "FightLevels.json", std::ios::trunc) << R"({"levels": [{
    "platforms": [{"kind": "Arena", "x": -18, "y": -20}, {"kind": "FightStep", "x": -6, "y": -17},
                  {"kind": "FightStep", "x": -5.5, "y": -21}],
    "goal": {"kind": "FightGoal", "x": 8, "y": -8}}]})";
  EXPECT_EQ(Record("--data " + root.string() + " --out " + dir.File("out.json"), err, dir.File("err")), 1);
  EXPECT_NE(err.find("level 0 platform 1: no throw sticks on the next platform robustly"), std::string::npos) << err;

  EXPECT_EQ(Record("--levels", err, dir.File("err")), 2);
  EXPECT_NE(err.find("usage: botrecorder"), std::string::npos);
}

}  // namespace
