// A save killed after any number of its key writes leaves a profile that loads whole: every
// record from the old save or every record from the new one. Each child process opens the
// profile itself (SQLite handles must not cross a fork) and ends inside the save through the
// store's crash seam.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>
#include <time.h>

#include <functional>
#include <string>

#include "PlayerDataFixture.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace {

// The mark of each of the 14 records (see test::Change); flags give 2 for even, 1 for odd.
std::string Marks(const thunk::PlayerDataCollectorModule& s) {
  auto flag = [](bool even) { return even ? 2 : 1; };
  const long long marks[] = {s.playerData.coins - 1000,
                             flag(s.playerDataU1.sound),
                             s.playerDataU2.raceLives,
                             flag(s.playerDataU3.allowUpload),
                             s.playerDataU4.fightLevel,
                             s.playerDataU5.subscriptionWeapons.empty() ? -1 : s.playerDataU5.subscriptionWeapons[0],
                             flag(s.playerDataU6.policyAgree),
                             s.playerDataU7.maxBoomLevel,
                             s.playerDataU8.premiumWeapons.empty() ? -1 : s.playerDataU8.premiumWeapons[0],
                             s.playerDataU9.allThrows / 50,
                             flag(s.playerDataU10.weaponsPack16),
                             s.playerDataU11.cloudSaveTime - 133'000'000'000'000'000,
                             s.dailyQuestsSaveData.currentDayQuests.empty() ? -1 : s.dailyQuestsSaveData.currentDayQuests[0].id,
                             static_cast<long long>(s.playerComplexity.arcadeComplexitySticks)};
  std::string text;
  for (long long m : marks) text += std::to_string(m);
  return text;
}

class PlayerDataCrashTest : public test::PlayerDataTest {
 protected:
  // Runs body in a child process; returns its exit code, or -1 when a signal ended it.
  int InChild(const std::function<int()>& body) {
    engine::Preferences::Main().Close();
    const pid_t pid = fork();
    if (pid == 0) {
      engine::Log::SetConsole(false);
      _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Saves a fresh profile with mark 1, optionally with one record's text broken afterwards.
  void WriteOldProfile(const char* brokenKey) {
    engine::Preferences::Main().Close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(ProfilePath() + suffix);
    OpenProfile();
    NewRun();
    store->LoadPlayerData();
    test::Change(*store, 1);
    firstDate->LoadState();
    store->SavePlayerData();
    if (brokenKey) engine::Preferences::Main().SetString(brokenKey, "{\"broken\": ");
    ASSERT_TRUE(engine::Preferences::Main().Save());
  }
};

TEST_F(PlayerDataCrashTest, ASaveCutAfterAnyKeyWriteLeavesTheOldOrTheNewProfile) {
  struct Case {
    const char* name;
    const char* brokenKey;  // a record whose old text is unreadable, so the save also keeps it
    std::string oldMarks;
  };
  const Case cases[] = {
      {"every record readable", nullptr, "11111111111111"},
      {"save5 unreadable", "save5", "11110111111111"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int committedAt = -1;
    for (int k = 0; k < 40 && committedAt < 0; ++k) {
      SCOPED_TRACE(testing::Message() << "cut after " << k << " writes");
      WriteOldProfile(c.brokenKey);
      const int code = InChild([&] {
        if (!engine::Preferences::Main().Open(ProfilePath())) return 1;
        NewRun();
        store->LoadPlayerData();
        test::Change(*store, 2);
        engine::Preferences::SetCrashAfterWritesForTest(k);
        store->SavePlayerData();
        return 0;
      });
      ASSERT_TRUE(code == 86 || code == 0) << "child ended with " << code;
      OpenProfile();
      NewRun();
      store->LoadPlayerData();
      const std::string marks = Marks(*store);
      if (code == 86) {
        EXPECT_EQ(marks, c.oldMarks);
        if (c.brokenKey) {
          EXPECT_EQ(Committed(thunk::PlayerDataCollectorModule::BackupKey(c.brokenKey)), "");
        }
      } else {
        EXPECT_EQ(marks, "22222222222222");
        if (c.brokenKey) {
          EXPECT_EQ(Committed(thunk::PlayerDataCollectorModule::BackupKey(c.brokenKey)), "{\"broken\": ");
        }
        committedAt = k;
      }
    }
    // Every key written (and the backup) was a cut point before the commit.
    EXPECT_GE(committedAt, c.brokenKey ? 15 : 14);
  }
}

// A child saves the whole profile again and again with a new mark each time and is killed at
// random moments; every profile found afterwards holds one save's marks in all its records.
TEST_F(PlayerDataCrashTest, KillDuringRepeatedSavesNeverMixesTwoSaves) {
  WriteOldProfile(nullptr);
  engine::Random random(static_cast<uint64_t>(time(nullptr)));
  int mark = 1;
  int advanced = 0;
  for (int kill = 0; kill < 25; ++kill) {
    SCOPED_TRACE(testing::Message() << "kill " << kill);
    engine::Preferences::Main().Close();
    const int start = mark;
    const pid_t pid = fork();
    if (pid == 0) {
      engine::Log::SetConsole(false);
      if (!engine::Preferences::Main().Open(ProfilePath())) _exit(1);
      NewRun();
      store->LoadPlayerData();
      for (int m = start + 1;; ++m) {
        test::Change(*store, m);
        store->SavePlayerData();
      }
    }
    const timespec pause{0, random.Range(2, 25) * 1'000'000L};
    nanosleep(&pause, nullptr);
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

    OpenProfile();
    NewRun();
    store->LoadPlayerData();
    const int found = store->playerData.coins - 1000;
    thunk::PlayerDataCollectorModule expected;
    test::Change(expected, found);
    ASSERT_EQ(Marks(*store), Marks(expected));
    ASSERT_GE(found, mark);
    advanced += found > mark;
    mark = found;
  }
  EXPECT_GT(advanced, 0) << "no save ever committed before a kill";
}

}  // namespace
