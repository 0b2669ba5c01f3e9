// SQLite's memory kept for reuse: freed blocks come back for the next request of their size,
// and a save like the one before takes all it needs from the free lists.
#include "engine/storage/SqliteHeap.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "engine/storage/Preferences.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Whether AddressSanitizer would report a touch of the block past its free-list link, or
// of its last byte; false in other builds.
bool Poisoned([[maybe_unused]] void* p, [[maybe_unused]] size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  auto* bytes = static_cast<char*>(p);
  return __asan_address_is_poisoned(bytes + sizeof(void*)) && __asan_address_is_poisoned(bytes + size - 1);
#else
  return false;
#endif
}

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

class SqliteHeapTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!SqliteHeap::Install()) GTEST_SKIP() << "SQLite was started before this test in the process";
  }
};

TEST_F(SqliteHeapTest, FreedBlocksServeTheNextRequestOfTheirSize) {
  struct Case {
    int request, size;
  };
  for (const Case& c : {Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{100, 128}, Case{1200, 2048}, Case{65536, 65536}}) {
    void* p = sqlite3_malloc(c.request);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(sqlite3_msize(p), static_cast<sqlite3_uint64>(c.size)) << c.request;
    const size_t held = SqliteHeap::FreeBlocks();
    sqlite3_free(p);
    EXPECT_EQ(SqliteHeap::FreeBlocks(), held + 1);
    EXPECT_EQ(Poisoned(p, static_cast<size_t>(c.size)), Sanitized()) << "a held block is out of bounds, " << c.size;
    EXPECT_EQ(sqlite3_malloc(c.size), p) << "the same block again for " << c.size;
    EXPECT_FALSE(Poisoned(p, static_cast<size_t>(c.size))) << c.size;
    EXPECT_EQ(SqliteHeap::FreeBlocks(), held);
    sqlite3_free(p);
  }

  // Growing inside the block keeps it; past it the contents move to a bigger one.
  auto* p = static_cast<char*>(sqlite3_malloc(40));
  std::memset(p, 'x', 40);
  EXPECT_EQ(sqlite3_realloc(p, 64), p);
  auto* q = static_cast<char*>(sqlite3_realloc(p, 65));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(std::string(q, 40), std::string(40, 'x'));
  EXPECT_EQ(sqlite3_msize(q), 128u);
  sqlite3_free(q);

  // Large blocks go back to the C library.
  const size_t held = SqliteHeap::FreeBlocks();
  void* big = sqlite3_malloc(200000);
  ASSERT_NE(big, nullptr);
  EXPECT_GE(sqlite3_msize(big), 200000u);
  sqlite3_free(big);
  EXPECT_EQ(SqliteHeap::FreeBlocks(), held);
}

TEST_F(SqliteHeapTest, RepeatedSavesTakeTheirBlocksFromTheLists) {
  test::TempDir dir;
  Preferences prefs;
  ASSERT_TRUE(prefs.Open(dir.File("prefs.db")));
  std::string text(5000, 'a');
  size_t afterSave[4] = {};
  for (size_t& held : afterSave) {
    for (int key = 0; key < 8; ++key) prefs.SetString("record" + std::to_string(key), text);
    text[0] = static_cast<char>(text[0] + 1);
    ASSERT_TRUE(prefs.Save());
    held = SqliteHeap::FreeBlocks();
  }
  EXPECT_GT(afterSave[1], 0u);
  EXPECT_EQ(afterSave[2], afterSave[1]) << "a steady save leaves the lists as it found them";
  EXPECT_EQ(afterSave[3], afterSave[1]);
  prefs.Close();
  ASSERT_TRUE(prefs.Open(dir.File("prefs.db")));
  EXPECT_EQ(prefs.GetString("record7"), text.replace(0, 1, 1, static_cast<char>(text[0] - 1)));
}

}  // namespace
}  // namespace engine
