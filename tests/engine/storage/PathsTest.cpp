/*
 * Checks where the data and cache folders are placed: under a home set by the program, under the
 * XDG variables, or under HOME when those are of no use. Tests change the environment through Set,
 * which notes the old value, and TearDown puts it back and resets Paths. Asking for a path also
 * creates its folder, so the directory checks come after the calls.
 */
#include "engine/storage/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/TempDir.h"

namespace engine {
namespace {

// Sets environment variables for one test and puts the old values back.
class PathsTest : public testing::Test {
 protected:
  void TearDown() override {
    for (auto& [name, value] : saved) {
      if (value) setenv(name.c_str(), value->c_str(), 1); else unsetenv(name.c_str());
    }
    Paths::Reset();
  }

  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    // An empty optional records that the variable was not set, which differs from set but empty;
    // TearDown then unsets it again. The old text is copied because setenv may invalidate the
    // pointer.
    saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name.c_str(), value, 1); else unsetenv(name.c_str());
  }

  test::TempDir dir;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(PathsTest, HomePutsBothFoldersUnderIt) {
  Paths::SetHome(dir.Path());
  EXPECT_EQ(Paths::PersistentDataPath(), dir.File("data"));
  EXPECT_EQ(Paths::TemporaryCachePath(), dir.File("cache"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("data")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("cache")));
}

TEST_F(PathsTest, DefaultsFollowXdg) {
  Set("XDG_DATA_HOME", dir.File("xdg-data").c_str());
  Set("XDG_CACHE_HOME", dir.File("xdg-cache").c_str());
  Paths::SetHome("/unused");
  // After the reset the home set above no longer counts, and the paths come from the environment
  // again.
  Paths::Reset();
  EXPECT_EQ(Paths::PersistentDataPath(), dir.File("xdg-data/thunk"));
  EXPECT_EQ(Paths::TemporaryCachePath(), dir.File("xdg-cache/thunk"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg-data/thunk")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg-cache/thunk")));
}

TEST_F(PathsTest, UnsetOrRelativeXdgFallsBackToHome) {
  Set("HOME", dir.Path().c_str());
  Set("XDG_DATA_HOME", nullptr);
  // The XDG rules accept absolute paths only, so a relative value is treated like a missing one.
  Set("XDG_CACHE_HOME", "relative/cache");
  EXPECT_EQ(Paths::PersistentDataPath(), dir.File(".local/share/thunk"));
  EXPECT_EQ(Paths::TemporaryCachePath(), dir.File(".cache/thunk"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File(".local/share/thunk")));
}

}  // namespace
}  // namespace engine
