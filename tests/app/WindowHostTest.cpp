// The window host on a virtual display (Xvfb): a first start takes the desktop session's
// language, and closing the window after six throws is a quit that saves them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HostProcess.h"
#include "ScriptedInput.h"
#include "TempDir.h"
#include "VirtualDisplay.h"
#include "engine/json/Json.h"
#include "engine/storage/Preferences.h"

namespace {

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    display = std::make_unique<test::VirtualDisplay>();
    ASSERT_TRUE(display->Ready()) << "Xvfb did not start";
  }

  void GiveConsent() { ASSERT_TRUE(test::StoreConsent(dir.File("prefs.sqlite"), false)); }

  // The session of a Brazilian desktop, with no other locale variable to take over.
  std::map<std::string, std::string> Session() const {
    return {{"DISPLAY", display->Name()}, {"LANG", "pt_BR.UTF-8"}, {"LANGUAGE", ""}, {"LC_ALL", ""},
            {"LC_MESSAGES", ""},        {"SDL_AUDIODRIVER", "dummy"}, {"XDG_RUNTIME_DIR", dir.Path()}};
  }

  std::vector<std::string> Args(const std::vector<std::string>& extra) const {
    std::vector<std::string> args = {"--skip-splash", "--home", dir.File("home"), "--profile", dir.File("prefs.sqlite"),
                                     "--dump", dir.File("dump.json"), "--log", dir.File("log.txt")};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  engine::Json Dump() const {
    auto json = engine::ParseJson(test::ReadText(dir.File("dump.json")));
    return json ? *json : engine::Json();
  }

  test::TempDir dir;
  std::unique_ptr<test::VirtualDisplay> display;
};

TEST_F(WindowHostTest, AFirstStartShowsTheDesktopsLanguageUnlessTheCommandLineNamesOne) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "PortugueseBrazilian"},
      {{"--locale", "pt_PT"}, "Portuguese"},
      {{"--lang", "German"}, "German"},
  };
  for (const auto& [extra, language] : cases) {
    std::filesystem::remove_all(dir.File("home"));
    std::filesystem::remove(dir.File("prefs.sqlite"));
    std::vector<std::string> args = extra;
    args.insert(args.end(), {"--frames", "30"});
    const test::HostRun run = test::RunHost(Args(args), Session());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Dump().value("language", ""), language) << (extra.empty() ? "" : extra[0]);
  }
}

TEST_F(WindowHostTest, ClosingTheWindowAfterSixThrowsSavesThem) {
  GiveConsent();
  {
    std::ofstream out(dir.File("throws.jsonl"));
    // The medium swipe on a window a quarter of the phone's size: software rendering of the
    // full size is slow on a loaded machine.
    for (int k = 0; k < 6; ++k) test::WriteSwipe(out, 30 + 200 * k, 135, 350, 25, 112.5f);
  }
  {
    // The window host's house ads always have a video ready, so the weapon offer would open
    // on the second lost throw and take the swipes after it: these remote values switch it off.
    std::ofstream out(dir.File("remote.json"));
    out << R"({"NewKnifePopUpGameOverData": {"androidFirstCall": 0, "iosFirstCall": 0}})";
  }
  test::HostProcess game(
      Args({"--size", "270x480", "--input", dir.File("throws.jsonl"), "--remote-config", dir.File("remote.json")}), Session());
  ASSERT_TRUE(test::WaitForText(dir.File("log.txt"), "host: input script done", 240)) << test::ReadText(dir.File("log.txt"));
  ASSERT_TRUE(display->CloseWindow("Thunk"));
  const test::HostRun run = game.Wait(60);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  engine::Preferences prefs;
  ASSERT_TRUE(prefs.Open(dir.File("prefs.sqlite")));
  auto counters = engine::ParseJson(prefs.GetString("save10"));
  ASSERT_TRUE(counters) << prefs.GetString("save10");
  EXPECT_EQ(counters->value("allThrows", -1), 6);
  EXPECT_EQ(Dump().value("language", ""), "PortugueseBrazilian");
}

}  // namespace
