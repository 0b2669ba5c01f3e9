// What the hosts take from the machine they run on: the local time zone and the desktop's
// language. A headless run takes neither unless told, so it plays the same everywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "TempDir.h"
#include "engine/json/Json.h"

namespace {

// Each test starts the game with a fixed UTC clock and reads the result from the dump, so the
// expected values do not depend on when or where the tests run.
class HostInputsTest : public ::testing::Test {
 protected:
  // Removes the home and profile after each run, so that a test calling it several times gets a
  // first start every time and no saved setting carries over. A dump that does not parse comes
  // back as a null Json, on which the callers' checks fail.
  engine::Json Run(const std::vector<std::string>& extra, const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> args = {"--headless", "--home", dir.File("home"), "--profile", dir.File("prefs.sqlite"),
                                     "--dump", dir.File("dump.json"), "--clock", "2026-12-27T22:30:00Z"};
    // The extra arguments follow the fixed ones.
    args.insert(args.end(), extra.begin(), extra.end());
    const test::HostRun run = test::RunHost(args, env);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    auto json = engine::ParseJson(test::ReadText(dir.File("dump.json")));
    std::filesystem::remove_all(dir.File("home"));
    std::filesystem::remove(dir.File("prefs.sqlite"));
    return json ? *json : engine::Json();
  }
  test::TempDir dir;
};

TEST_F(HostInputsTest, TheLocalOffsetComesFromTheCommandLineAndTheScript) {
  // One frame of 1/59 s after the start: the local time at each offset.
  EXPECT_EQ(Run({"--frames", "1"}, {{"TZ", "Asia/Tokyo"}})["localTime"], "2026-12-27T22:30:00.0169492")
      << "headless: UTC unless told, whatever the machine's zone";
  // 22:30 plus 3:00 passes midnight, so the date moves to the 28th; 1/59 s gives the .0169492.
  EXPECT_EQ(Run({"--frames", "1", "--utc-offset", "+03:00"})["localTime"], "2026-12-28T01:30:00.0169492");
  // 22:30 minus 9:30 is 13:00 on the same day.
  EXPECT_EQ(Run({"--frames", "1", "--utc-offset", "-09:30"})["localTime"], "2026-12-27T13:00:00.0169492");
  std::ofstream(dir.File("zone.jsonl")) << R"({"frame":1,"type":"utcOffset","offset":"+05:45"})" << "\n";
  // 22:30 plus 5:45 is 04:15 the next day; the command line's offset alone would have given 13:00.
  EXPECT_EQ(Run({"--frames", "1", "--utc-offset", "-09:30", "--input", dir.File("zone.jsonl")})["localTime"],
            "2026-12-28T04:15:00.0169492")
      << "the scripted change wins from its frame on";
}

TEST_F(HostInputsTest, AHeadlessFirstStartTakesTheCommandLinesLanguageNotTheDesktops) {
  // The empty values unset LC_ALL and LANGUAGE in the child, since either would take precedence
  // over LANG.
  const std::map<std::string, std::string> brazil = {{"LANG", "pt_BR.UTF-8"}, {"LC_ALL", ""}, {"LANGUAGE", ""}};
  EXPECT_EQ(Run({"--frames", "5"}, brazil).value("language", ""), "English");
  // The locale picks the regional variant: Portuguese with pt_BR gives PortugueseBrazilian, as
  // Spanish with es_MX gives SpanishLatin below.
  EXPECT_EQ(Run({"--frames", "5", "--lang", "Portuguese", "--locale", "pt_BR"}, brazil).value("language", ""),
            "PortugueseBrazilian");
  EXPECT_EQ(Run({"--frames", "5", "--lang", "Spanish", "--locale", "es_MX"}).value("language", ""), "SpanishLatin");
}

}  // namespace
