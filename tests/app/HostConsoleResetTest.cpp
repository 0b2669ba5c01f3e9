// The developer console's reset code in the headless host, with the console placed on the
// host's scene as a developer build places it: the records are saved at their new-player
// defaults and the host's run ends as a headless run that exits 0 does (the quit asked, no
// failure, the dump written).
#include <gtest/gtest.h>

#include <string>

#include "GameHost.h"
#include "ScriptedInput.h"
#include "TempDir.h"
#include "core/records/PlayerData.h"
#include "engine/crypto/PasswordHash.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "scene/DeveloperConsole.h"
#include "screens/CheatController.h"
#include "screens/SettingsControl.h"

namespace {

TEST(HostConsoleReset, TheResetCodeSavesNewPlayerRecordsAndEndsTheRunWithSuccess) {
  test::TempDir dir;
  ASSERT_TRUE(test::StoreConsent(dir.File("prefs.sqlite")));
  {
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir.File("prefs.sqlite")));
    prefs.SetString("save1", R"({"coins": 4321, "swipeTutor": true, "gameVisit": 3})");
    prefs.SetString("save12", R"({"firstDateState": 38})");
    ASSERT_TRUE(prefs.Save());
  }
  thunk::app::Options options;
  options.headless = true;
  options.frames = 600;
  options.profile = dir.File("prefs.sqlite");
  options.home = dir.File("home");
  options.dataDir = THUNK_TEST_DATA;
  options.dump = dir.File("dump.json");
  options.log = dir.File("log.txt");
  engine::LogCapture log;
  {
    thunk::app::GameHost host(options);
    ASSERT_TRUE(host.Init());
    for (int i = 0; i < 30; ++i) host.Frame(1.0 / 59);
    auto* settings = host.World().FindObjectOfType<thunk::SettingsControl>(true);
    ASSERT_TRUE(settings && settings->mainGO);
    thunk::CheatsData codes;
    codes.adminKeyHash = *engine::PasswordHash::Create("Test-Access-42", engine::PasswordHash::Cost::Minimal);
    codes.resetCode = "cmd-reset";
    thunk::CheatController* console = thunk::scene::BuildDeveloperConsole(
        host.World(), settings->GetTransform().Parent()->Parent(), *settings->mainGO, codes);
    settings->GetGameObject().SetActive(true);
    host.Frame(1.0 / 59);

    console->OnEndEdit("Test-Access-42");
    console->OnEndEdit("cmd-reset");
    // The headless loop: frames until the game asks to quit.
    int frames = 0;
    while (!host.QuitRequested() && frames < 10) {
      host.Frame(1.0 / 59);
      ++frames;
    }
    EXPECT_TRUE(host.QuitRequested());
    EXPECT_EQ(frames, 0) << "asked at once";
    EXPECT_FALSE(host.Failed());
    EXPECT_TRUE(host.Finish()) << "a headless run that gets here exits 0";
  }
  EXPECT_TRUE(log.Contains("RESET SAVES"));
  EXPECT_TRUE(log.Contains("[CheatController] resetCode"));
  engine::Preferences prefs;
  ASSERT_TRUE(prefs.Open(dir.File("prefs.sqlite")));
  auto save1 = engine::ParseJson(prefs.GetString("save1"));
  ASSERT_TRUE(save1);
  EXPECT_EQ(save1->value("coins", -1), thunk::PlayerData().coins);
  auto save12 = engine::ParseJson(prefs.GetString("save12"));
  ASSERT_TRUE(save12);
  EXPECT_EQ(save12->value("firstDateState", -1), 0);
}

}  // namespace
