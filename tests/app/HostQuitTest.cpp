// Quits that come from outside the game: SIGTERM (a desktop logout) and SIGINT (Ctrl-C) end a
// headless run as a quit does, so the throws of the session are in the saved profile.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include "HostProcess.h"
#include "ScriptedInput.h"
#include "TempDir.h"
#include "engine/json/Json.h"
#include "engine/storage/Preferences.h"

namespace {

class HostQuitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StoreConsent(dir.File("prefs.sqlite")));
    // Six medium swipes up and to the right, 200 frames apart.
    std::ofstream out(dir.File("throws.jsonl"));
    for (int k = 0; k < 6; ++k) test::WriteMediumSwipe(out, 30 + 200 * k);
  }

  int StoredThrows() {
    engine::Preferences prefs;
    EXPECT_TRUE(prefs.Open(dir.File("prefs.sqlite")));
    auto json = engine::ParseJson(prefs.GetString("save10"));
    return json ? json->value("allThrows", -1) : -1;
  }

  test::TempDir dir;
};

TEST_F(HostQuitTest, ASignalEndsTheRunWithTheThrowsSaved) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const std::string log = dir.File("log-" + std::to_string(signal) + ".txt");
    // Frames without end: only the signal stops it.
    test::HostProcess game({"--headless", "--skip-splash", "--frames", "100000000", "--home", dir.File("home"), "--profile",
                            dir.File("prefs.sqlite"), "--input", dir.File("throws.jsonl"), "--log", log});
    ASSERT_TRUE(test::WaitForText(log, "host: input script done", 60)) << test::ReadText(log);
    const int before = StoredThrows();
    game.Signal(signal);
    const test::HostRun run = game.Wait();
    EXPECT_EQ(run.exitCode, 128 + signal) << run.errors;
    EXPECT_NE(test::ReadText(log).find("host: quit on signal " + std::to_string(signal)), std::string::npos);
    // Each run adds its six throws to what the profile held before it.
    const int expected = signal == SIGTERM ? 6 : 12;
    EXPECT_EQ(StoredThrows(), expected) << "held " << before << " before the signal";
  }
}

}  // namespace
