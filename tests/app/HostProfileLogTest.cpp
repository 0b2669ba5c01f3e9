// What a start with a damaged profile logs, read from the log file of the real binary: a
// copy of an unreadable record is reported only once a save has committed it, and every
// entry is one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HostProcess.h"
#include "TempDir.h"
#include "engine/storage/Preferences.h"

namespace {

class HostProfileLogTest : public ::testing::Test {
 protected:
  test::HostRun Run(int frames) {
    return test::RunHost({"--headless", "--frames", std::to_string(frames), "--home", dir.File("home"), "--profile",
                          dir.File("prefs.sqlite"), "--log", dir.File("log.txt")});
  }
  std::string Stored(const std::string& key) {
    engine::Preferences prefs;
    EXPECT_TRUE(prefs.Open(dir.File("prefs.sqlite")));
    return prefs.GetString(key);
  }
  bool StoredKey(const std::string& key) {
    engine::Preferences prefs;
    EXPECT_TRUE(prefs.Open(dir.File("prefs.sqlite")));
    return prefs.HasKey(key);
  }
  test::TempDir dir;
};

TEST_F(HostProfileLogTest, AnUnreadableConsentRecordIsReportedOnlyWhenASaveKeepsIt) {
  {
    // A returning player (onboarding done) whose consent record is damaged: the consent
    // window waits, and nothing is saved before the player agrees.
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir.File("prefs.sqlite")));
    prefs.SetString("save1", R"({"coins": 40, "swipeTutor": true})");
    prefs.SetString("save12", R"({"firstDateState": 38})");
    prefs.SetString("save7", R"({"policyAgree": tru)");
    ASSERT_TRUE(prefs.Save());
  }
  ASSERT_EQ(Run(60).exitCode, 0);
  const std::string log = test::ReadText(dir.File("log.txt"));
  EXPECT_NE(log.find("Failed to deserialize Json. Reason: "), std::string::npos) << log;
  EXPECT_EQ(log.find("is kept under"), std::string::npos) << log;
  EXPECT_EQ(Stored("save7"), R"({"policyAgree": tru)") << "the text is still in place";
  EXPECT_FALSE(StoredKey("save7.unreadable"));
  EXPECT_EQ(Stored("save1"), R"({"coins": 40, "swipeTutor": true})") << "nothing was saved";
}

TEST_F(HostProfileLogTest, ADamagedProfileIsLoggedOnOneLine) {
  {
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(dir.File("prefs.sqlite")));
    for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    ASSERT_TRUE(prefs.Save());
  }
  {
    std::fstream file(dir.File("prefs.sqlite"), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(4 * 4096);
    const std::string noise(4096 * 2, '\x5a');
    file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }
  ASSERT_EQ(Run(10).exitCode, 0);
  std::istringstream lines(test::ReadText(dir.File("log.txt")));
  int damaged = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.starts_with("[info] ") || line.starts_with("[warning] ") || line.starts_with("[error] ")) << line;
    damaged += line.find(" is damaged (") != std::string::npos && line.ends_with(" and started empty");
  }
  EXPECT_EQ(damaged, 1);
  EXPECT_TRUE(std::filesystem::exists(dir.File("prefs.sqlite.corrupt")));
}

}  // namespace
