/*
 * Checks how asset paths without an extension are turned into files under a data root, and what is
 * logged when that fails. Most tests write small files into a temporary folder that the fixture
 * sets as the root, then load them back as text or JSON. The root is shared by the whole program,
 * so each test resets it when done; the last one checks where it comes from when nobody sets it.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "support/TempDir.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override { Resources::SetDataRoot(dir.Path()); }
  // Without this, later tests would go on using a root whose temporary folder belongs to this
  // test.
  void TearDown() override { Resources::Reset(); }

  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path file = dir.File(relative);
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a test loads it. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
  }

  test::TempDir dir;
};

TEST_F(ResourcesTest, FindsTheFileWithTheFirstMatchingExtension) {
  Write("Shop/ShopItems.json", "json");
  Write("Shop/ShopItems.txt", "txt");
  Write("Levels/Table.csv", "csv");
  Write("Levels/Table.txt", "txt");
  Write("Texts/Credits.txt", "txt");
  Write("Exact.json", "with extension");
  Write("Exact", "as given");
  Write("Folder.json", "beside a folder");
  std::filesystem::create_directories(dir.File("Folder"));

  // A file that matches the path as given comes first, then .json and .csv are each preferred to
  // .txt. A folder of the same name does not count as a match, so "Folder" still finds
  // Folder.json.
  const std::pair<const char*, const char*> cases[] = {
      {"Shop/ShopItems", "json"},         {"Shop/ShopItems.txt", "txt"}, {"Levels/Table", "csv"},
      {"Texts/Credits", "txt"},           {"Exact", "as given"},         {"Exact.json", "with extension"},
      {"Folder", "beside a folder"},
  };
  for (const auto& [path, expected] : cases) {
    auto text = Resources::LoadText(path);
    ASSERT_TRUE(text) << path;
    EXPECT_EQ(*text, expected) << path;
  }
}

TEST_F(ResourcesTest, MissingAssetIsSilent) {
  LogCapture log;
  EXPECT_FALSE(Resources::LoadText("Nowhere/Nothing"));
  EXPECT_FALSE(Resources::LoadJson("Nowhere/Nothing"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
  Write("inside.txt", "secret");
  // Refused are absolute paths, steps to a parent with either slash, and the empty path. "Shop/.."
  // is refused too, although it only leads back to the root.
  for (const char* path : {"/etc/passwd", "../inside", "Shop/../../inside", "Shop/..", "..", "..\\inside", ""}) {
    // A new capture for each path ties the single error to that path.
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText(path)) << path;
    ASSERT_EQ(log.Lines().size(), 1u) << path;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error) << path;
  }
  // Two dots inside a longer name are not a step to the parent.
  Write("odd..name/file.txt", "fine");
  EXPECT_EQ(Resources::LoadText("odd..name/file"), "fine");
}

TEST_F(ResourcesTest, LoadsJsonAndReportsTextThatDoesNotParse) {
  Write("Good.json", R"({"b": [1, 2], "a": "x"})");
  Write("Bad.json", R"({"b": [1, 2)");
  auto good = Resources::LoadJson("Good");
  ASSERT_TRUE(good);
  // Keys come back in the order of the file, b before a, not sorted.
  EXPECT_EQ(good->dump(), R"({"b":[1,2],"a":"x"})");

  LogCapture log;
  EXPECT_FALSE(Resources::LoadJson("Bad"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.ContainsPrefix("Asset Bad is not valid JSON: "));
}

TEST(ResourcesRoot, DefaultsToTheEnvironmentThenTheCheckoutsData) {
  const char* saved = std::getenv("THUNK_DATA");
  // Copied, because the pointer from getenv may not outlive the setenv below.
  const std::string savedValue = saved ? saved : "";
  setenv("THUNK_DATA", "/somewhere/data", 1);
  // The root is remembered once found, so each change of the variable needs a reset before it
  // shows.
  Resources::Reset();
  EXPECT_EQ(Resources::DataRoot(), "/somewhere/data");
  unsetenv("THUNK_DATA");
  Resources::Reset();
  // A test program is not installed: the data folder of the checkout it was built from.
  EXPECT_EQ(Resources::DataRoot(), THUNK_TEST_DATA);
  Resources::SetDataRoot("/elsewhere");
  EXPECT_EQ(Resources::DataRoot(), "/elsewhere");
  if (saved) setenv("THUNK_DATA", savedValue.c_str(), 1);
  Resources::Reset();
}

}  // namespace
}  // namespace engine
