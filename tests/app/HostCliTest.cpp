/*
 * Runs the real game binary through the shell and judges it by its exit code and the JSON dump it
 * writes. Each test works in its own temporary directory, where the fixture places the profile,
 * home and log of a run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"

namespace {

std::string Bin() { return THUNK_TEST_BIN; }
std::string Data() { return THUNK_TEST_DATA; }

// The arguments go into the command unquoted and the shell splits them, so paths here must hold no
// spaces. The status from std::system is a wait status and has to be unpacked to get the exit
// code.
int RunThunk(const std::string& args) {
  const std::string command = Bin() + " " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HostCliTest : public ::testing::Test {
 protected:
  // Everything a run stores is derived from name, so two runs with different names in one test
  // share no profile.
  std::string Headless(const std::string& name, const std::string& extra = "") {
    const std::string home = dir.Path() + "/" + name;
    return "--headless --home " + home + " --profile " + home + "/prefs.sqlite --data " + Data() + " --log " + home +
           ".log " + extra;
  }
  test::TempDir dir;
};

TEST_F(HostCliTest, HeadlessRunWritesADump) {
  const std::string dump = dir.Path() + "/out.json";
  ASSERT_EQ(RunThunk(Headless("a", "--frames 600 --dump " + dump)), 0);
  const std::string text = Read(dump);
  EXPECT_NE(text.find("\"frame\""), std::string::npos) << text;
}

TEST_F(HostCliTest, SameSeedClockAndInputGiveIdenticalDumps) {
  // The temporary stream closes at the end of its statement, so the script is fully on disk before
  // the game starts.
  const std::string input = dir.Path() + "/input.jsonl";
  std::ofstream(input) << "{\"frame\":30,\"type\":\"down\",\"x\":540,\"y\":1500}\n"
                          "{\"frame\":35,\"type\":\"drag\",\"x\":600,\"y\":1200}\n"
                          "{\"frame\":40,\"type\":\"up\",\"x\":620,\"y\":1100}\n"
                          "{\"frame\":60,\"type\":\"focus\",\"value\":false}\n"
                          "{\"frame\":61,\"type\":\"clock\",\"seconds\":360}\n"
                          "{\"frame\":62,\"type\":\"focus\",\"value\":true}\n";
  const std::string common = "--frames 300 --seed 7 --clock 2026-12-27T10:00:00Z --input " + input;
  // The second run uses a fresh profile; with the first one's, its saved state could make the
  // dumps differ.
  ASSERT_EQ(RunThunk(Headless("one", common + " --dump " + dir.Path() + "/1.json")), 0);
  ASSERT_EQ(RunThunk(Headless("two", common + " --dump " + dir.Path() + "/2.json")), 0);
  EXPECT_EQ(Read(dir.Path() + "/1.json"), Read(dir.Path() + "/2.json"));
  // Read gives an empty string for a missing file, so two missing dumps would compare equal
  // without this check.
  EXPECT_FALSE(Read(dir.Path() + "/1.json").empty());
}

TEST_F(HostCliTest, BadCommandLinesExitNonZero) {
  // An unknown option, an option without its value and a malformed size must fail, while --help
  // must succeed.
  EXPECT_NE(RunThunk("--no-such-option"), 0);
  EXPECT_NE(RunThunk("--headless --frames"), 0);
  EXPECT_NE(RunThunk("--headless --size 10by20"), 0);
  EXPECT_EQ(RunThunk("--help"), 0);
  const std::string bad = dir.Path() + "/bad.jsonl";
  // The line is valid JSON, so what gets refused is the event type.
  std::ofstream(bad) << "{\"frame\":1,\"type\":\"teleport\"}\n";
  EXPECT_NE(RunThunk(Headless("bad", "--frames 5 --input " + bad)), 0);
  EXPECT_NE(RunThunk(Headless("clock", "--frames 5 --clock yesterday")), 0);
}

}  // namespace
