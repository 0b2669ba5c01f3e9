// The serializers behind DataManager: texts in the preferences store and the legacy file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"
#include "core/records/PlayerDataU1.h"
#include "core/records/PlayerDataU2.h"
#include "core/serialization/DataManager.h"
#include "engine/base/Statics.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

namespace {

using namespace thunk;

// Resets the process-wide statics before and after each test, so that nothing stored by one is
// seen by another.
class JsonSerializerTest : public testing::Test {
 protected:
  JsonSerializerTest() { engine::Statics::ResetAll(); }
  ~JsonSerializerTest() override { engine::Statics::ResetAll(); }

  engine::Preferences& Prefs() { return engine::Preferences::Main(); }

  DataManager json{SerializerType::Json};
  engine::LogCapture log;
};

// A key holding empty text and a key that was never written must give the same outcome: false, an
// empty result and no failure in the log.
TEST_F(JsonSerializerTest, MissingOrEmptyKeyIsNothingToLoad) {
  Prefs().SetString("save2", "");
  for (const char* key : {"save2", "never written"}) {
    SCOPED_TRACE(key);
    log.Clear();
    // Starts with a value, so that finding it empty afterwards proves TryLoad cleared it.
    std::optional<PlayerDataU1> result = PlayerDataU1();
    EXPECT_FALSE(json.TryLoad("", key, result));
    EXPECT_EQ(result, std::nullopt);
    std::optional<PlayerData> data = PlayerData();
    EXPECT_FALSE(json.TryLoad("", key, data));
    EXPECT_EQ(data, std::nullopt);
    // One line for each of the two loads since the log was cleared.
    EXPECT_EQ(log.Count("Nothing to load Json"), 2);
    EXPECT_EQ(log.CountPrefix("Failed"), 0);
  }
}

TEST_F(JsonSerializerTest, SavedRecordLoadsBack) {
  PlayerData data;
  data.coins = 12345;
  data.allWeapons = {1, 5, 9};  // number 1 may be listed (the all-weapons grant)
  // Set to no value on purpose: it must come back as no value, not as the 0 that an absent member
  // reads as.
  data.prevPosEndless = std::nullopt;
  json.Save("", "save1", data);
  std::optional<PlayerData> back;
  ASSERT_TRUE(json.TryLoad("", "save1", back));
  EXPECT_EQ(back->coins, 12345);
  EXPECT_EQ(back->allWeapons, (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(back->prevPosEndless, std::nullopt);

  PlayerDataU2 u2;
  u2.raceLives = 3;
  json.Save("", "save3", u2);
  std::optional<PlayerDataU2> u2Back;
  // TryLoad fills an optional that starts out empty, and the record is then compared as a whole.
  ASSERT_TRUE(json.TryLoad("", "save3", u2Back));
  EXPECT_EQ(*u2Back, u2);
}

// PlayerData and PlayerDataU1 treat a missing member differently: the first reads it as zero,
// false or an empty list, the second keeps the default of its own field. Changing one rule to
// match the other would alter how existing profiles load.
TEST_F(JsonSerializerTest, AbsentMembersOfSave1ReadAsZeroAndOthersAsTheirDefaults) {
  Prefs().SetString("save1", R"({"coins": 7})");
  std::optional<PlayerData> data;
  ASSERT_TRUE(json.TryLoad("", "save1", data));
  EXPECT_EQ(data->coins, 7);
  EXPECT_EQ(data->saveVersion, 0);
  EXPECT_FALSE(data->swipeTutor) << "an old profile without the flag";
  EXPECT_FALSE(data->fullTutor);
  EXPECT_TRUE(data->weaponStates.empty());
  EXPECT_EQ(data->prevPosEndless, 0.0f) << "an absent optional float reads as the present 0";
  EXPECT_EQ(data->lastGachaSpinDate.FileTimeTicks(), 0);

  // Only music is given; sound is absent and stays true, its default.
  Prefs().SetString("save2", R"({"music": false})");
  std::optional<PlayerDataU1> u1;
  ASSERT_TRUE(json.TryLoad("", "save2", u1));
  EXPECT_FALSE(u1->music);
  EXPECT_TRUE(u1->sound);
}

struct BrokenText {
  const char* text;
  const char* reason;  // part of the logged reason
};

TEST_F(JsonSerializerTest, TextThatDoesNotFitTheRecordFailsToLoad) {
  // The reason gives the path to the faulty value, with list positions counted from 0: in [2, 3]
  // the 3 is weaponStates[1]. 3000000000 is above the 32-bit limit of 2147483647 and 1e39 above
  // the largest float, about 3.4e38. A null is refused, unlike an absent member.
  const BrokenText cases[] = {
      {R"({"coins": "100"})", R"(member "coins": expected an integer, found a string "100")"},
      {R"({"coins": 3000000000})", R"(member "coins": out of range)"},
      {R"({"coins": 1.5})", R"(member "coins": expected an integer)"},
      {R"({"coins": null})", R"(member "coins": expected an integer, found null)"},
      {R"({"noAds": 1})", R"(member "noAds": expected true or false)"},
      {R"({"language": 5})", R"(member "language": expected a string)"},
      {R"({"weaponStates": [2, 3]})", R"(member "weaponStates[1]": not a number of ItemState (0 to 2))"},
      {R"({"achivmentStates": [-1]})", R"(member "achivmentStates[0]": not a number of AchivmentState)"},
      {R"({"weaponStates": 2})", R"(member "weaponStates": expected an array)"},
      {R"({"lastNewSale": 5})", R"(member "lastNewSale": expected an object)"},
      {R"({"lastNewSale": {"value": -1}})", R"(member "lastNewSale.value": a file time outside the calendar)"},
      {R"({"prevPosEndless": {"value": "x"}})", R"(member "prevPosEndless.value": expected a number)"},
      {R"({"treesMaxHeight": 1e39})", R"(member "treesMaxHeight": out of range for a float)"},
      {R"({"activePoolEndlessPos": [{"x": 1}, {"y": true}]})", R"(member "activePoolEndlessPos[1].y": expected a number)"},
      {R"([1, 2])", "the text holds an array, not an object"},
      {"17", "the text holds an integer, not an object"},
      {R"({"coins": 10)", "parse error"},
      {"not json", "parse error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    log.Clear();
    Prefs().SetString("save1", c.text);
    std::optional<PlayerData> result = PlayerData();
    EXPECT_FALSE(json.TryLoad("", "save1", result));
    EXPECT_EQ(result, std::nullopt);
    // ASSERT, since the lines below read entry 0. It also proves that one bad text is reported
    // just once.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    const std::string& line = log.Lines()[0].text;
    EXPECT_EQ(line.rfind("Failed to deserialize Json. Reason: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

// 250.0 counts as the whole number 250 while 1.5 is refused, so the value decides and not the way
// it is written. The same holds for enum numbers in a list.
TEST_F(JsonSerializerTest, WholeNumbersWithAFractionPartAndUnknownMembersAreAccepted) {
  Prefs().SetString("save1", R"({"coins": 250.0, "somethingNew": [1, {"a": 2}], "weaponStates": [1.0]})");
  std::optional<PlayerData> data;
  ASSERT_TRUE(json.TryLoad("", "save1", data));
  EXPECT_EQ(data->coins, 250);
  EXPECT_EQ(data->weaponStates, std::vector<ItemState>{ItemState::Closed});
}

// Inherits the resets, the preferences and the log capture, and adds a binary manager with a
// temporary folder for its files.
class BinarySerializerTest : public JsonSerializerTest {
 protected:
  DataManager binary{SerializerType::Binary};
  test::TempDir dir;
};

TEST_F(BinarySerializerTest, MissingLegacyFileIsNothingToLoad) {
  std::optional<PlayerData> result = PlayerData();
  // The binary manager looks for the file, where the Json one reads the key; here the folder holds
  // no such file.
  EXPECT_FALSE(binary.TryLoad(dir.File("playerData.save"), "save1", result));
  EXPECT_EQ(result, std::nullopt);
  EXPECT_TRUE(log.Contains("Binary Nothing to load"));
}

TEST_F(BinarySerializerTest, ExistingLegacyFileIsReportedUnreadableAndLeftAlone) {
  const std::string path = dir.File("playerData.save");
  // The length is given because the text contains zero bytes; without it the string would end at
  // the first one and be empty.
  const std::string bytes("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the first load.
  std::ofstream(path, std::ios::binary) << bytes;
  for (const std::string& given : {path, dir.File("playerData")}) {  // ".save" is added when missing
    SCOPED_TRACE(given);
    log.Clear();
    std::optional<PlayerData> result = PlayerData();
    EXPECT_FALSE(binary.TryLoad(given, "save1", result));
    EXPECT_EQ(result, std::nullopt);
    // Checked before entry 0 is read on the next line.
    ASSERT_EQ(log.CountPrefix("Failed to deserialize Binary. Reason: "), 1);
    EXPECT_NE(log.Lines()[0].text.find("legacy binary profile format, which this build does not read"), std::string::npos);
  }
  std::ifstream in(path, std::ios::binary);
  // Reads the file again to prove that the failed loads did not rewrite or empty it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(BinarySerializerTest, OtherRecordsAreNeitherReadNorWritten) {
  std::optional<PlayerDataU1> result = PlayerDataU1();
  // Returns true although no record was read and the result was cleared, so true from the binary
  // manager does not mean that a value is there.
  EXPECT_TRUE(binary.TryLoad(dir.File("x"), "save2", result));
  EXPECT_EQ(result, std::nullopt);
  // Saving such a record is silent: no key in the preferences and no line in the log.
  binary.Save(dir.File("x"), "save2", PlayerDataU1());
  EXPECT_FALSE(Prefs().HasKey("save2"));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
