/*
 * Exercises a key-value store kept in an SQLite file. Changes are buffered in memory, where reads
 * see them at once, and reach the file only through a successful Save. Several tests share one
 * path: open a database in a temporary folder, change keys, save, close, reopen and read again, so
 * that the last reads must come from the file. Others drive the failures: no open file, a missing
 * folder, a lock held by another connection, and damaged files that are moved aside.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/base/Statics.h"
#include "engine/log/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, so comparing the result with non-empty text
// also proves that the file exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PreferencesTest : public testing::Test {
 protected:
  std::string DbPath() const { return dir.File("prefs.db"); }

  // Members are destroyed in reverse order, so prefs goes before the folder object its file lives
  // in; keep this order.
  test::TempDir dir;
  Preferences prefs;
};

TEST_F(PreferencesTest, ReadsSeeBufferedChangesAtOnce) {
  ASSERT_TRUE(prefs.Open(DbPath()));
  EXPECT_FALSE(prefs.HasKey("coins"));
  EXPECT_EQ(prefs.GetString("coins", "none"), "none");
  prefs.SetString("coins", "15");
  EXPECT_TRUE(prefs.HasKey("coins"));
  EXPECT_EQ(prefs.GetString("coins"), "15");
  EXPECT_EQ(prefs.GetInt("coins"), 15);
  // The deletion is only buffered, yet reads must treat the key as absent and return the caller's
  // default.
  prefs.DeleteKey("coins");
  EXPECT_FALSE(prefs.HasKey("coins"));
  EXPECT_EQ(prefs.GetInt("coins", -1), -1);
  prefs.SetString("", "empty key");
  EXPECT_EQ(prefs.GetString(""), "empty key");
}

TEST_F(PreferencesTest, IntsFallBackWhenTheTextIsNotOne) {
  // The whole text must be a decimal int. 2147483647 is the largest 32-bit value, and one more
  // gives the fallback 99 instead of wrapping. A leading space, trailing letters or a fraction
  // also give 99, never a partly read number such as 12.
  const std::pair<const char*, int> cases[] = {
      {"42", 42}, {"-7", -7}, {"0", 0}, {"2147483647", 2147483647}, {"", 99}, {"12abc", 99},
      {" 5", 99}, {"1.5", 99}, {"2147483648", 99}, {"{\"coins\":1}", 99},
  };
  for (const auto& [text, expected] : cases) {
    prefs.SetString("k", text);
    EXPECT_EQ(prefs.GetInt("k", 99), expected) << '"' << text << '"';
  }
  // Ints are stored as their decimal text, so both getters can read the same key.
  prefs.SetInt("k", -123);
  EXPECT_EQ(prefs.GetString("k"), "-123");
}

TEST_F(PreferencesTest, SavedValuesSurviveReopeningAndUnsavedOnesDoNot) {
  ASSERT_TRUE(prefs.Open(DbPath()));
  // Quotes, a semicolon and SQL words must come back unchanged, which holds only if the value
  // reaches SQLite as data and not as part of a statement.
  prefs.SetString("profile", R"({"coins": 10, "name": "it's \"quoted\"; DROP TABLE x;--"})");
  prefs.SetInt("level", 3);
  prefs.SetString("gone", "soon");
  // The explicit length of 4 keeps the zero byte and what follows it; built from the literal
  // alone, the string would end after "a".
  prefs.SetString("bytes", std::string("a\0b\xff", 4));
  ASSERT_TRUE(prefs.Save());
  // None of these three changes is saved, so after reopening level is 3 again, not 4, and "gone"
  // still reads "soon".
  prefs.DeleteKey("gone");
  prefs.SetInt("level", 4);
  prefs.SetString("unsaved", "x");
  prefs.Close();
  EXPECT_FALSE(prefs.IsOpen());
  EXPECT_FALSE(prefs.HasKey("profile"));  // a closed store forgets the file's values

  ASSERT_TRUE(prefs.Open(DbPath()));
  EXPECT_EQ(prefs.GetString("profile"), R"({"coins": 10, "name": "it's \"quoted\"; DROP TABLE x;--"})");
  EXPECT_EQ(prefs.GetInt("level"), 3);
  EXPECT_EQ(prefs.GetString("gone"), "soon");
  EXPECT_EQ(prefs.GetString("bytes"), std::string("a\0b\xff", 4));
  EXPECT_FALSE(prefs.HasKey("unsaved"));

  // This time the deletion is saved, so it has to remove a value the file already holds.
  prefs.DeleteKey("gone");
  prefs.SetInt("level", 5);
  ASSERT_TRUE(prefs.Save());
  prefs.Close();
  ASSERT_TRUE(prefs.Open(DbPath()));
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetInt("level"), 5);
}

TEST_F(PreferencesTest, DeleteAllHidesSavedValuesUntilSetAgain) {
  ASSERT_TRUE(prefs.Open(DbPath()));
  prefs.SetString("a", "1");
  prefs.SetString("b", "2");
  ASSERT_TRUE(prefs.Save());
  // The file still holds both values here; the buffered DeleteAll must hide them from reads before
  // any save.
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_FALSE(prefs.HasKey("b"));
  // A key set after DeleteAll must outlive it, both in reads and in the next save, while "a" stays
  // deleted.
  prefs.SetString("b", "3");
  EXPECT_EQ(prefs.GetString("b"), "3");
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.HasKey("a"));
  prefs.Close();

  ASSERT_TRUE(prefs.Open(DbPath()));
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetString("b"), "3");
  prefs.DeleteAll();
  prefs.Close();  // an unsaved DeleteAll is lost like any change
  ASSERT_TRUE(prefs.Open(DbPath()));
  EXPECT_EQ(prefs.GetString("b"), "3");
}

TEST_F(PreferencesTest, KeysChangedAgainAfterEachSaveKeepTheirLatestValue) {
  ASSERT_TRUE(prefs.Open(DbPath()));
  // Per save: what each key becomes (nullopt: deleted, "-": left alone), texts long and short.
  using Step = std::vector<std::pair<std::string, std::optional<std::string>>>;
  // Long and short values let a key's stored text grow and shrink from one save to the next.
  const std::string longText(3000, 'L');
  const std::vector<Step> saves = {
      {{"a", "1"}, {"b", longText}, {"c", "x"}},
      {{"a", longText}, {"b", "2"}, {"c", std::nullopt}},
      {{"a", "3"}, {"c", "back"}},
      {{"b", std::nullopt}, {"a", longText + "!"}},
      {{"b", "again"}},
  };
  // A plain map acts as the model: each change is applied to it and to the store, and the two must
  // agree after every save.
  std::map<std::string, std::string> expected;
  for (const Step& step : saves) {
    for (const auto& [key, value] : step) {
      if (value) {
        prefs.SetString(key, *value);
        expected[key] = *value;
      } else {
        prefs.DeleteKey(key);
        expected.erase(key);
      }
    }
    ASSERT_TRUE(prefs.Save());
    // All three keys are checked, including those the step did not name: "b" must still read "2"
    // after the third save.
    for (const char* key : {"a", "b", "c"}) {
      auto it = expected.find(key);
      EXPECT_EQ(prefs.HasKey(key), it != expected.end()) << key;
      EXPECT_EQ(prefs.GetString(key, "none"), it != expected.end() ? it->second : "none") << key;
    }
  }
  prefs.DeleteAll();
  prefs.SetString("c", "last");
  ASSERT_TRUE(prefs.Save());
  prefs.Close();
  ASSERT_TRUE(prefs.Open(DbPath()));
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_EQ(prefs.GetString("c"), "last");
}

TEST_F(PreferencesTest, ReservedKeysStoreNothingUntilTheyAreSetAndSaved) {
  ASSERT_TRUE(prefs.Open(DbPath()));
  prefs.SetString("kept", "old");
  ASSERT_TRUE(prefs.Save());
  // Reserving must neither alter the saved value of "kept" nor make the three new keys visible.
  for (const char* key : {"kept", "fresh", "unused", "dropped"}) prefs.Reserve(key, 4096);
  EXPECT_EQ(prefs.GetString("kept"), "old");
  EXPECT_FALSE(prefs.HasKey("fresh"));
  EXPECT_FALSE(prefs.HasKey("unused"));
  ASSERT_TRUE(prefs.Save()) << "nothing to write";
  prefs.SetString("kept", std::string(3000, 'k'));
  prefs.SetString("fresh", "new");
  // Set and deleted between two saves, so this key must never show up in the file.
  prefs.SetString("dropped", "x");
  prefs.DeleteKey("dropped");
  ASSERT_TRUE(prefs.Save());
  prefs.SetString("fresh", "newer");  // the second save of a key that was new at the first
  ASSERT_TRUE(prefs.Save());

  // A second store on the same file has none of the buffers of prefs, which is still open, so it
  // shows what was really written.
  Preferences reopened;
  ASSERT_TRUE(reopened.Open(DbPath()));
  EXPECT_EQ(reopened.GetString("kept"), std::string(3000, 'k'));
  EXPECT_EQ(reopened.GetString("fresh"), "newer");
  EXPECT_FALSE(reopened.HasKey("unused"));
  EXPECT_FALSE(reopened.HasKey("dropped"));
}

TEST_F(PreferencesTest, StoreWithoutAFileKeepsValuesInMemory) {
  LogCapture log;
  prefs.SetString("sound", "on");
  EXPECT_EQ(prefs.GetString("sound"), "on");
  // Without an open file Save fails and logs, but the buffered value stays readable.
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log.ContainsPrefix("Preferences: cannot save, no file is open"));
  EXPECT_EQ(prefs.GetString("sound"), "on");
}

TEST_F(PreferencesTest, FolderThatCannotHoldTheFileFailsToOpen) {
  LogCapture log;
  // Nothing creates the folder, and SQLite creates a missing file but not a missing directory.
  EXPECT_FALSE(prefs.Open(dir.File("missing-folder/prefs.db")));
  EXPECT_FALSE(prefs.IsOpen());
  EXPECT_TRUE(log.ContainsPrefix("Preferences: cannot open "));
}

TEST_F(PreferencesTest, FailedSaveKeepsTheBufferedChanges) {
  ASSERT_TRUE(prefs.Open(DbPath()));
  prefs.SetString("coins", "1");
  ASSERT_TRUE(prefs.Save());

  // Another connection holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock now. A plain BEGIN would take it only at the first write, and
  // the save below could succeed.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs.SetString("coins", "2");
  {
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.ContainsPrefix("Preferences: save to " + DbPath() + " failed: "));
  }
  EXPECT_EQ(prefs.GetString("coins"), "2");
  // Frees the lock. The next Save must write "2" without another SetString, which proves that the
  // failed one kept the change.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_TRUE(prefs.Save());
  prefs.Close();
  ASSERT_TRUE(prefs.Open(DbPath()));
  EXPECT_EQ(prefs.GetString("coins"), "2");
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  const std::string garbage(3000, 'x');
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // Open reads it.
  std::ofstream(DbPath(), std::ios::binary) << garbage;
  // SQLite looks for its write-ahead log under this name, so a stale one has to move away together
  // with the damaged database.
  std::ofstream(DbPath() + "-wal", std::ios::binary) << "stale journal";
  {
    LogCapture log;
    ASSERT_TRUE(prefs.Open(DbPath()));
    EXPECT_EQ(log.CountPrefix("Preferences: " + DbPath() + " is damaged ("), 1);
  }
  EXPECT_EQ(ReadAll(DbPath() + ".corrupt"), garbage);
  EXPECT_EQ(ReadAll(DbPath() + ".corrupt-wal"), "stale journal");
  EXPECT_FALSE(prefs.HasKey("x"));
  prefs.SetString("fresh", "start");
  ASSERT_TRUE(prefs.Save());
  prefs.Close();

  // A second damaged file does not replace the first one set aside.
  std::ofstream(DbPath(), std::ios::binary | std::ios::trunc) << "second";
  ASSERT_TRUE(prefs.Open(DbPath()));
  EXPECT_EQ(ReadAll(DbPath() + ".corrupt"), garbage);
  EXPECT_EQ(ReadAll(DbPath() + ".corrupt.2"), "second");
  EXPECT_FALSE(prefs.HasKey("fresh"));
}

TEST_F(PreferencesTest, DatabaseWithDamagedPagesIsMovedAside) {
  ASSERT_TRUE(prefs.Open(DbPath()));
  // The values alone take 200 * 200 = 40000 bytes, more than the 32768 the size check below asks
  // for.
  for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  ASSERT_TRUE(prefs.Save());
  prefs.Close();
  const auto size = std::filesystem::file_size(DbPath());
  ASSERT_GT(size, 8 * 4096u);
  {
    // Opening with in and out together keeps the existing contents; out alone would truncate the
    // file.
    std::fstream file(DbPath(), std::ios::binary | std::ios::in | std::ios::out);
    // Overwrites bytes 16384 to 24575. The header at the start of the file stays intact, so the
    // damage must be found by looking beyond it.
    file.seekp(4 * 4096);
    const std::string noise(4096 * 2, '\x5a');
    file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }
  LogCapture log;
  ASSERT_TRUE(prefs.Open(DbPath()));
  EXPECT_EQ(log.CountPrefix("Preferences: " + DbPath() + " is damaged ("), 1);
  EXPECT_TRUE(std::filesystem::exists(DbPath() + ".corrupt"));
  EXPECT_FALSE(prefs.HasKey("key0"));
}

TEST_F(PreferencesTest, StaticsResetClosesTheMainStore) {
  Preferences& main = Preferences::Main();
  ASSERT_TRUE(main.Open(DbPath()));
  main.SetString("a", "1");
  // The reference stays usable after the reset, but the store is closed and its unsaved value is
  // gone.
  Statics::ResetAll();
  EXPECT_FALSE(main.IsOpen());
  EXPECT_FALSE(main.HasKey("a"));
}

}  // namespace
}  // namespace engine
