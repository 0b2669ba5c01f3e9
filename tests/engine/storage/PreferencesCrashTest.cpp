// Saves interrupted by a crash or a kill -9 leave either the whole old profile or the whole
// new one. Every child opens the file itself: SQLite handles must not cross a fork.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/Preferences.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using Profile = std::map<std::string, std::string>;

// Says how a child ended: by its own exit with a code, or by a signal. The defaults stand for
// neither.
struct ChildEnd {
  bool exited = false;
  int code = -1;    // exit status when exited
  int signal = 0;   // terminating signal otherwise
};

// Runs body in a child process, which ends with _exit(body()).
pid_t Spawn(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    Log::SetConsole(false);
    // _exit skips the exit handlers and static destructors copied from the parent, which would
    // otherwise run a second time in the child.
    _exit(body());
  }
  return pid;
}

ChildEnd Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status), 0};
  return {false, -1, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

// Reads the profile through a new connection, as a restarted program would. Missing keys are left
// out of the map, so comparing maps also shows deletions, but only for keys in the list.
Profile Read(const std::string& path, const std::vector<std::string>& keys) {
  Preferences prefs;
  EXPECT_TRUE(prefs.Open(path));
  Profile profile;
  for (const auto& key : keys) {
    if (prefs.HasKey(key)) profile[key] = prefs.GetString(key);
  }
  return profile;
}

class PreferencesCrashTest : public testing::Test {
 protected:
  std::string DbPath() const { return dir.File("profile.db"); }

  test::TempDir dir;
};

TEST_F(PreferencesCrashTest, SavedValueSurvivesARestartAndUnsavedOneDoesNot) {
  const ChildEnd end = Wait(Spawn([&] {
    Preferences prefs;
    if (!prefs.Open(DbPath())) return 1;
    prefs.SetString("saved", "yes");
    if (!prefs.Save()) return 2;
    prefs.SetString("unsaved", "lost");
    // The object is destroyed as the body returns, so this also shows that closing does not save
    // pending changes.
    return 0;
  }));
  ASSERT_TRUE(end.exited && end.code == 0) << end.code;
  EXPECT_EQ(Read(DbPath(), {"saved", "unsaved"}), (Profile{{"saved", "yes"}}));
}

struct SaveCase {
  const char* name;
  Profile before;
  std::function<void(Preferences&)> change;
  Profile after;
  // The fewest row writes the save must make. In the first case four updates, one delete and one
  // insert give 6.
  int rowsChanged;
};

// Crashes a save after each of its row writes in turn, until a save gets to commit.
TEST_F(PreferencesCrashTest, CrashAfterAnyNumberOfWritesLeavesOldOrNewProfile) {
  const SaveCase cases[] = {
      {"updates, insert and delete",
       {{"coins", "10"}, {"gems", "1"}, {"level", "3"}, {"name", "old"}, {"retired", "x"}},
       [](Preferences& p) {
         p.SetString("coins", "20");
         p.SetString("gems", "2");
         p.SetString("level", "4");
         p.SetString("name", "new");
         p.DeleteKey("retired");
         p.SetString("added", "y");
       },
       {{"coins", "20"}, {"gems", "2"}, {"level", "4"}, {"name", "new"}, {"added", "y"}},
       6},
      {"delete all then set",
       {{"coins", "10"}, {"gems", "1"}, {"name", "old"}},
       [](Preferences& p) {
         p.DeleteAll();
         p.SetString("coins", "0");
         p.SetString("fresh", "1");
       },
       {{"coins", "0"}, {"fresh", "1"}},
       3},
  };
  const std::vector<std::string> keys = {"coins", "gems", "level", "name", "retired", "added", "fresh"};

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int committedAt = -1;
    // Each round allows one more write before the crash. The limit of 64 only stops the loop if no
    // save ever commits.
    for (int k = 0; k < 64 && committedAt < 0; ++k) {
      SCOPED_TRACE(testing::Message() << "crash after " << k << " writes");
      // SQLite keeps its write-ahead log and shared memory beside the database, so these go too;
      // otherwise a crashed round could leak into the next.
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(DbPath() + suffix);
      {
        // The block closes this handle before the fork below.
        Preferences setup;
        ASSERT_TRUE(setup.Open(DbPath()));
        for (const auto& [key, value] : c.before) setup.SetString(key, value);
        ASSERT_TRUE(setup.Save());
      }
      const ChildEnd end = Wait(Spawn([&] {
        Preferences prefs;
        if (!prefs.Open(DbPath())) return 1;
        c.change(prefs);
        // Set in the child just before its save, so the setup in the parent is not affected.
        Preferences::SetCrashAfterWritesForTest(k);
        return prefs.Save() ? 0 : 2;
      }));
      ASSERT_TRUE(end.exited) << "signal " << end.signal;
      const Profile found = Read(DbPath(), keys);
      // A child that crashed as planned ends with status 86 and must leave the old profile. Any
      // other end has to be a clean save with the complete new one.
      if (end.code == 86) {
        EXPECT_EQ(found, c.before);
      } else {
        ASSERT_EQ(end.code, 0);
        EXPECT_EQ(found, c.after);
        committedAt = k;
      }
    }
    // Every changed row was a crash point before the commit.
    EXPECT_GE(committedAt, c.rowsChanged);
  }
}

// A child saves generation after generation in a tight loop and is killed at random moments;
// each profile found afterwards comes from one generation.
TEST_F(PreferencesCrashTest, KillDuringSavesNeverTearsTheProfile) {
  const int keyCount = 14;
  std::vector<std::string> keys;
  for (int i = 0; i < keyCount; ++i) keys.push_back("record" + std::to_string(i));
  // The seed is the time, so each run kills at different moments.
  Random random(static_cast<uint64_t>(time(nullptr)));
  int generation = 0;
  int advanced = 0;

  // The loop variable hides the system call of the same name, hence ::kill below.
  for (int kill = 0; kill < 30; ++kill) {
    const int start = generation;
    const pid_t pid = Spawn([&] {
      Preferences prefs;
      if (!prefs.Open(DbPath())) return 1;
      for (int g = start + 1;; ++g) {
        // All 14 keys get the same value in a generation, so a mix of two saves shows up as
        // unequal values. The padding makes each save write more data.
        const std::string value = std::to_string(g) + std::string(300, '.');
        for (const auto& key : keys) prefs.SetString(key, value);
        prefs.Save();
      }
    });
    const timespec pause{0, random.Range(1, 20) * 1'000'000L};
    nanosleep(&pause, nullptr);
    ::kill(pid, SIGKILL);
    // The child must be gone before the profile is read, or it could still be saving.
    const ChildEnd end = Wait(pid);
    ASSERT_FALSE(end.exited) << "child stopped by itself with " << end.code;
    ASSERT_EQ(end.signal, SIGKILL);

    const Profile found = Read(DbPath(), keys);
    // An empty profile is fine only while no save has been seen to commit, as an early kill may
    // come before the first one.
    if (found.empty()) {
      ASSERT_EQ(generation, 0) << "a saved profile vanished";
      continue;
    }
    ASSERT_EQ(found.size(), keys.size()) << "kill " << kill;
    const std::string& first = found.begin()->second;
    for (const auto& [key, value] : found) ASSERT_EQ(value, first) << key << " after kill " << kill;
    // stoi stops at the first dot of the padding, so "17..." gives 17.
    const int found_generation = std::stoi(first);
    // A kill may come before this child's first commit, which leaves the generation as it was, but
    // it must never fall back.
    ASSERT_GE(found_generation, generation);
    advanced += found_generation > generation;
    generation = found_generation;
  }
  // If every kill came too early, the checks above would have proved nothing.
  EXPECT_GT(advanced, 0) << "no save ever committed before a kill";
}

}  // namespace
}  // namespace engine
