// Bad command lines and bad input-script lines through the real binary: each is refused with
// its own message and exit code, before anything is played or saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "TempDir.h"

namespace {

// One refused command line and what the host must answer. In the table, code 2 goes with a
// "thunk:" message for an option that is unknown or has a malformed value, and code 1 goes with an
// "[error]" message for a value that reads well as an option but cannot be used, such as a missing
// folder.
struct Refusal {
  // Must hold at least one entry, because the failure text is built from the first one.
  std::vector<std::string> args;  // "@" is replaced by the test's folder
  int exitCode;
  // Here a "@" may stand anywhere in the text, not just at the start as in args.
  std::string message;
};

class HostRefusalTest : public ::testing::Test {
 protected:
  // Puts the common options first and the case's own last. The order matters: a bare "--frames"
  // then ends the command line and has no value to take, and the case's options follow the
  // defaults they may repeat. The extras come by value, so the "@" replacement leaves the caller's
  // table as it was.
  std::vector<std::string> Headless(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--frames", "5", "--home", dir.File("home"), "--profile",
                                     dir.File("prefs.sqlite")};
    for (auto& a : extra) {
      // Only a leading "@" is replaced: "@/s.png" becomes the folder followed by "/s.png", and a
      // lone "@" becomes the folder itself.
      if (a.starts_with("@")) a = dir.Path() + a.substr(1);
      args.push_back(a);
    }
    return args;
  }
  // GoogleTest builds a new fixture for each test, so the two tests have separate folders, while
  // the cases inside one test share theirs.
  test::TempDir dir;
};

TEST_F(HostRefusalTest, BadOptionsAreRefusedWithTheirMessage) {
  // This folder exists but is empty, so its case gets past the "is not a folder" refusal and stops
  // at the text table.
  std::filesystem::create_directories(dir.File("empty-data"));
  // With the text table in place the host gets one check further and must name the sound table
  // instead. The folders are made first because copy_file does not create missing parents.
  std::filesystem::create_directories(dir.File("keys-only/Localization"));
  std::filesystem::copy_file(std::string(THUNK_TEST_DATA) + "/Localization/LocalizationData.csv",
                             dir.File("keys-only/Localization/LocalizationData.csv"));
  // The values sit on or past the limits: 8193 is one over the largest side, 0x100 has a side
  // under 1, and "inf", "nan" and 1.5e8 are texts a number parser can accept, so they need a range
  // check of their own.
  const std::vector<Refusal> cases = {
      {{"--no-such-option"}, 2, "thunk: unknown option --no-such-option"},
      {{"--frames"}, 2, "thunk: --frames needs a whole number"},
      {{"--dpi", "inf"}, 2, "thunk: --dpi needs a number from 0 to 10000"},
      {{"--dpi", "nan"}, 2, "thunk: --dpi needs a number from 0 to 10000"},
      {{"--dpi", "1.5e8"}, 2, "thunk: --dpi needs a number from 0 to 10000"},
      {{"--dpi", "-1"}, 2, "thunk: --dpi needs a number from 0 to 10000"},
      {{"--size", "2000000000x2000000000", "--screenshot", "@/s.png"}, 2, "thunk: --size needs WxH, each side from 1 to 8192"},
      {{"--size", "100000x100000", "--screenshot", "@/s.png"}, 2, "thunk: --size needs WxH, each side from 1 to 8192"},
      {{"--size", "8193x100"}, 2, "thunk: --size needs WxH, each side from 1 to 8192"},
      {{"--size", "0x100"}, 2, "thunk: --size needs WxH, each side from 1 to 8192"},
      {{"--size", "10by20"}, 2, "thunk: --size needs WxH, each side from 1 to 8192"},
      {{"--clock", ""}, 2, "thunk: --clock needs a date-time"},
      {{"--home", ""}, 2, "thunk: --home needs a folder"},
      {{"--input", ""}, 2, "thunk: --input needs a file"},
      {{"--utc-offset", "+15:00"}, 2, "thunk: --utc-offset needs +HH:MM or -HH:MM, from -12:00 to +14:00"},
      {{"--utc-offset", "3"}, 2, "thunk: --utc-offset needs +HH:MM or -HH:MM, from -12:00 to +14:00"},
      {{"--clock", "yesterday"}, 1, "[error] --clock is not an ISO-8601 date-time: yesterday"},
      {{"--log", "@/no-folder/log.txt"}, 1, "[error] Cannot write the log file @/no-folder/log.txt"},
      {{"--input", "@"}, 1, "[error] Input script is not a file: @"},
      {{"--input", "@/no-script.jsonl"}, 1, "[error] Input script not found: @/no-script.jsonl"},
      {{"--dump", "@/no-folder/d.json"}, 1, "[error] Cannot write the dump: @/no-folder/d.json"},
      {{"--data", "/nonexistent"}, 1,
       "[error] The data folder /nonexistent is not a folder; give the game's data folder with --data"},
      {{"--data", "@/empty-data"}, 1,
       "[error] The data folder @/empty-data has no text table (Localization/LocalizationData); give the game's data "
       "folder with --data"},
      {{"--data", "@/keys-only"}, 1,
       "[error] The data folder @/keys-only has no sound table (SoundData/SoundListData); give the game's data folder "
       "with --data"},
  };
  for (const auto& c : cases) {
    // Every case is a separate run of the host, so a refusal cannot carry over into the next case.
    const test::HostRun run = test::RunHost(Headless(c.args));
    std::string message = c.message;
    // Each pass searches from the start and replaces one "@", until none is left. The loop
    // therefore relies on the folder's path having no "@" in it.
    for (size_t at; (at = message.find('@')) != std::string::npos;) message.replace(at, 1, dir.Path());
    const std::string shown = c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : "");
    // EXPECT rather than ASSERT, so one wrong case does not hide the results of those after it.
    EXPECT_EQ(run.exitCode, c.exitCode) << shown << "\n" << run.errors;
    // The added newline makes the message reach the end of its line, so an answer with more text
    // after it fails. Text before it is allowed.
    EXPECT_NE(run.errors.find(message + "\n"), std::string::npos) << shown << "\n" << run.errors;
  }
}

TEST_F(HostRefusalTest, BadScriptLinesAreRefusedNamingTheLine) {
  const std::string good = R"({"frame":1,"type":"down","x":540,"y":1500})";
  // Each pair is a bad line and the end of its message. Several numbers would look valid if
  // narrowed before the check: 4294967306 is 2^32 + 10 and would become frame 10 in 32 bits. As a
  // frame, 1e20 is refused as not whole rather than as out of range.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"frame":1,"type":5})", R"(needs a text "type")"},
      {R"({"frame":1,"type":null})", R"(needs a text "type")"},
      {R"({"frame":1})", R"(needs a text "type")"},
      {R"({"frame":1,"type":"key","key":7})", R"(needs a text "key")"},
      {R"({"frame":1,"type":"key","key":""})", R"(needs a text "key")"},
      {R"({"frame":1,"type":"text","text":["a"]})", R"(needs a text "text")"},
      {R"({"frame":1,"type":"down","x":1,"y":2,"id":"a"})", R"("id" must be a whole number from 0 to 9)"},
      {R"({"frame":1,"type":"down","x":1,"y":2,"id":1e20})", R"("id" must be a whole number from 0 to 9)"},
      {R"({"frame":1,"type":"down","x":1,"y":2,"id":18446744073709551615})", R"("id" must be a whole number from 0 to 9)"},
      {R"({"frame":1,"type":"down","x":1,"y":2,"id":-1})", R"("id" must be a whole number from 0 to 9)"},
      {R"({"frame":1,"type":"up","x":1,"y":2,"id":10})", R"("id" must be a whole number from 0 to 9)"},
      {R"({"frame":1,"type":"drag","x":1e300,"y":2})", R"("x" is out of range (at most 1000000 either way))"},
      {R"({"frame":1,"type":"drag","x":1,"y":-3e6})", R"("y" is out of range (at most 1000000 either way))"},
      {R"({"frame":1,"type":"down","x":"1","y":2})", R"(needs a number "x")"},
      {R"({"frame":1,"type":"down","x":1})", R"(needs a number "y")"},
      {R"({"frame":4294967306,"type":"quit"})", "frame is out of range (0 to 2147483647)"},
      {R"({"frame":2147483648,"type":"quit"})", "frame is out of range (0 to 2147483647)"},
      {R"({"frame":18446744073709551615,"type":"quit"})", "frame is out of range (0 to 2147483647)"},
      {R"({"frame":-1,"type":"quit"})", "frame is out of range (0 to 2147483647)"},
      {R"({"frame":1.5,"type":"quit"})", "needs a whole frame number"},
      {R"({"frame":"1","type":"quit"})", "needs a whole frame number"},
      {R"({"frame":1e20,"type":"quit"})", "needs a whole frame number"},
      {R"({"frame":1,"type":"focus","value":"yes"})", R"(focus needs a true or false "value")"},
      {R"({"frame":1,"type":"pause"})", R"(pause needs a true or false "value")"},
      {R"({"frame":1,"type":"clock","seconds":1e300})", R"("seconds" is out of range (at most 3162240000 either way))"},
      {R"({"frame":1,"type":"clock"})", R"(needs a number "seconds")"},
      {R"({"frame":1,"type":"utcOffset","offset":"+25:00"})", R"(utcOffset needs an "offset" such as "+03:00", from -12:00 to +14:00)"},
      {R"({"frame":1,"type":"utcOffset","offset":180})", R"(utcOffset needs an "offset" such as "+03:00", from -12:00 to +14:00)"},
      {R"({"frame":1,"type":"teleport"})", R"(unknown type "teleport")"},
      {R"([1,2])", "not a JSON object"},
      {R"(frame 1 down)", "not a JSON object"},
      {R"({"frame":1,"type":"down")", "not a JSON object"},
  };
  // All cases write to this one path, and opening the stream again empties the file first.
  const std::string script = dir.File("script.jsonl");
  for (const auto& [line, why] : cases) {
    // Two good lines and a blank one first: the bad one is line 4.
    std::ofstream(script) << good << "\n" << good << "\n\n" << line << "\n" << good << "\n";
    // The stream above was a temporary, closed at the end of its statement, so the whole script is
    // on disk before the host starts.
    const test::HostRun run = test::RunHost(Headless({"--input", script}));
    EXPECT_EQ(run.exitCode, 1) << line << "\n" << run.errors;
    EXPECT_NE(run.errors.find("[error] Input script line 4: " + why + "\n"), std::string::npos) << line << "\n" << run.errors;
  }
}

}  // namespace
