// The records' new-player defaults, the stored value forms, and the JSON text of each record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/records/DailyQuestsSaveData.h"
#include "core/records/JsonPlayerData.h"
#include "core/records/PlayerComplexity.h"
#include "core/records/PlayerDataU11.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU6.h"
#include "core/records/PlayerDataU8.h"
#include "core/serialization/RecordJson.h"
#include "engine/base/Statics.h"
#include "engine/json/Json.h"
#include "engine/time/Clock.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Json;
using namespace thunk;

// File times count 100-nanosecond ticks from 1601-01-01 UTC. 2000-01-01 is 145,731 days later, and
// 145,731 × 864,000,000,000 ticks a day gives this number.
constexpr int64_t kYear2000FileTime = 125911584000000000;

// Static engine state is cleared on both sides of each test, so one that changes it, as the date
// test does with the clock's offset, starts clean and leaves nothing to the next.
class PlayerRecordsTest : public testing::Test {
 protected:
  PlayerRecordsTest() { engine::Statics::ResetAll(); }
  ~PlayerRecordsTest() override { engine::Statics::ResetAll(); }
};

// The first record is built from a runtime PlayerData and converted, so its defaults pass through
// the stored form's constructors. The later records are default-constructed as stored and show
// their raw field values.
TEST_F(PlayerRecordsTest, NewPlayerDefaultsAsStored) {
  const Json save1 = RecordToJson(JsonPlayerData(PlayerData()));
  EXPECT_EQ(save1["saveVersion"], 1);
  EXPECT_EQ(save1["coins"], 100);
  EXPECT_EQ(save1["weaponStates"], Json::parse("[2]"));
  EXPECT_EQ(save1["weaponsNovelty"], Json::parse("[false]"));
  EXPECT_EQ(save1["weaponsSale"], Json::parse("[false]"));
  EXPECT_EQ(save1["achivmentStates"], Json::array());
  EXPECT_EQ(save1["allWeapons"], Json::array());
  // An absent float is stored as -999 rather than left out or written as null, so the key is
  // present even for a new player.
  EXPECT_EQ(save1["prevPosEndless"], Json::parse(R"({"value":-999})"));
  for (const char* date : {"lastGachaSpinDate", "lastBeesFalling", "lastShopGetCoins", "lastNewSale", "lastEndlessNewRecordShare"})
    EXPECT_EQ(save1[date], Json::parse(R"({"value":125911584000000000})")) << date;
  for (const char* flag : {"mediationTutor", "fullTutor", "firstSwipeKnife", "swipeTutor"}) EXPECT_EQ(save1[flag], true) << flag;
  EXPECT_EQ(save1["language"], "");

  const Json save3 = RecordToJson(PlayerDataU2());
  EXPECT_EQ(save3["nextRewardVideoWatchingMinutes"], 60);
  EXPECT_EQ(save3["prevPosRace"], Json::parse(R"({"value":0})")) << "present 0, not the absent marker";
  EXPECT_EQ(save3["lastRewardVideoWatching"]["value"], kYear2000FileTime);
  EXPECT_EQ(save3["raceTutor"], true);

  // These two dates start at a raw 0, not at 2000-01-01: the lift to the year 2000 happens when a
  // DateTime is converted, and no DateTime was converted here. Zero ticks read back as 1601-01-01.
  EXPECT_EQ(RecordToJson(PlayerDataU6())["date"]["value"], 0);
  EXPECT_EQ(RecordToJson(PlayerDataU8())["awardingSubscriptionTime"]["value"], 0);
  EXPECT_EQ(PlayerDataU6().date.ToDateTime(), DateTime::FromParts(1601, 1, 1));
  EXPECT_EQ(PlayerDataU6().date.ToDateTime().kind, DateTimeKind::Utc);
  EXPECT_EQ(RecordToJson(PlayerDataU11())["firstDateState"], 0);
  EXPECT_EQ(RecordToJson(PlayerComplexity())["boomComplexityNotSticks"], 100);
  // Comparing the whole compact text also pins the member order and the empty lists, which lookups
  // by key would not.
  EXPECT_EQ(RecordToJson(DailyQuestsSaveData()).dump(),
            R"({"updateDate":{"value":0},"currentDayQuests":[],"currentDayCards":[],"totalRewardReceived":false})");
}

// Parsing keeps the members in text order, so walking the parsed object shows the order in which
// they were written. A member that is added, removed or moved in the record has to be matched
// here.
TEST_F(PlayerRecordsTest, Save1HasEveryMemberInDeclarationOrderPrettyPrinted) {
  const std::string text = engine::ToPrettyJson(RecordToJson(JsonPlayerData(PlayerData())));
  const Json parsed = Json::parse(text);
  // The same 60 is expected from the field visitor in EveryPlayerDataFieldSurvivesTheStoredForm,
  // so the two counts change together.
  ASSERT_EQ(parsed.size(), 60u);
  const char* first[] = {"saveVersion", "coins", "purchasedCoins", "treesMaxHeight", "treesFlagHeight"};
  auto it = parsed.begin();
  for (const char* name : first) EXPECT_EQ((it++).key(), name);
  EXPECT_EQ(std::prev(parsed.end()).key(), "language");
  EXPECT_EQ(std::prev(parsed.end(), 2).key(), "swipeTutor");
  // One member a line, nested objects indented.
  EXPECT_EQ(text.substr(0, 43), "{\n    \"saveVersion\": 1,\n    \"coins\": 100,\n ");
  // The inner member is indented by eight spaces, and the comma follows the closing brace, not the
  // number.
  EXPECT_NE(text.find("\"lastGachaSpinDate\": {\n        \"value\": 125911584000000000\n    },"), std::string::npos);
}

struct DateCase {
  const char* name;
  DateTime date;
  int64_t stored;
};

// Converting a date does two things: it brings the time to UTC according to its kind, and it
// raises anything before 2000 to the start of 2000. Reading back gives a UTC date whatever kind
// went in.
TEST_F(PlayerRecordsTest, DatesAreStoredAsUtcFileTimes) {
  // The offset gives the local case a known answer: 14:00 local minus 120 minutes is 12:00 UTC,
  // the same ticks as utcNoon. Without it the result would hang on the clock's default offset.
  engine::Clock::Main().SetLocalOffsetMinutes(120);
  const DateTime utcNoon = DateTime::FromParts(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc);
  const int64_t noonFileTime = utcNoon.FileTimeTicks();
  const DateCase cases[] = {
      {"before 2000 becomes 2000-01-01", DateTime::FromParts(1999, 12, 31, 23, 59, 0, DateTimeKind::Utc), kYear2000FileTime},
      {"year 1 becomes 2000-01-01", DateTime{}, kYear2000FileTime},
      {"utc as it is", utcNoon, noonFileTime},
      {"local 14:00 at +2 h is the same instant", DateTime::FromParts(2024, 3, 1, 14, 0, 0, DateTimeKind::Local), noonFileTime},
      {"no kind taken as utc", DateTime::FromParts(2024, 3, 1, 12, 0, 0, DateTimeKind::Unspecified), noonFileTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonDateTime stored(c.date);
    EXPECT_EQ(stored.value, c.stored);
    const DateTime back = stored.ToDateTime();
    EXPECT_EQ(back.kind, DateTimeKind::Utc);
    // For the two early dates this compares with the raised value, not with the date given: the
    // original is lost once stored.
    EXPECT_EQ(back.FileTimeTicks(), c.stored);
  }
  EXPECT_EQ(JsonDateTime(DateTime::FromParts(1999, 12, 31, 23, 59)).ToDateTime(), DateTime::FromParts(2000, 1, 1));
}

// The marker shares the float's own range, so one real value, -999, cannot be stored as present.
// The nearby -999.5 must survive, which rules out a test such as "below -999 means absent".
TEST_F(PlayerRecordsTest, OptionalFloatUsesMinus999AsAbsent) {
  EXPECT_EQ(JsonNullableFloat(std::nullopt).value, -999.0f);
  EXPECT_EQ(JsonNullableFloat(2.5f).ToOptional(), 2.5f);
  EXPECT_EQ(JsonNullableFloat(-999.0f).ToOptional(), std::nullopt) << "a present -999 reads back as absent";
  EXPECT_EQ(JsonNullableFloat(-999.5f).ToOptional(), -999.5f);
}

TEST_F(PlayerRecordsTest, VectorFormAndText) {
  const SerializableVector3 v(engine::Vector3{1.5f, -2, 0.1f});
  EXPECT_EQ(v.ToVector3(), (engine::Vector3{1.5f, -2, 0.1f}));
  EXPECT_EQ(v.ToString(), "[1.5, -2, 0.1]");
  // The JSON text writes the whole number as -2.0 where ToString gives -2. The 0.1 shows that
  // floats are printed in their shortest form, not widened to a double's 0.10000000149011612.
  EXPECT_EQ(RecordToJson(PlayerDataU2{.activePoolRacePos = {v}})["activePoolRacePos"].dump(), R"([{"x":1.5,"y":-2.0,"z":0.1}])");
}

// Fills every member of a record's stored form with a value no default has, the n-th member
// getting values derived from n, so a field lost or swapped on the way shows.
struct Distinct {
  // Counts the members visited. Each overload raises it exactly once, so after a fill it equals
  // the number of fields and can be checked against the expected total.
  int n = 0;
  void operator()(const char*, int& v) { v = 1000 + ++n; }
  // Near 5e18 neighbouring doubles are 1024 apart, so a trip through a double would lose the small
  // n and show up as a mismatch.
  void operator()(const char*, int64_t& v) { v = 5'000'000'000'000'000'000 + ++n; }
  void operator()(const char*, float& v) { v = 0.25f + static_cast<float>(++n); }
  // A bool has only two values, so parity is used: two bool members visited one after the other
  // differ, and swapping them shows.
  void operator()(const char*, bool& v) { v = (++n % 2) == 0; }
  // The last two bytes are one non-ASCII character in UTF-8, so each string also checks that such
  // text comes through unchanged.
  void operator()(const char*, std::string& v) { v = "text " + std::to_string(++n) + " \xC3\xA9"; }
  // Staying above the year-2000 tick keeps the value clear of the lift for early dates, which
  // would otherwise make different members equal.
  void operator()(const char*, JsonDateTime& v) { v.value = kYear2000FileTime + ++n; }
  void operator()(const char*, JsonNullableFloat& v) { v.value = 3.5f + static_cast<float>(++n); }
  void operator()(const char*, std::vector<int>& v) { v = {++n, 7, 12}; }
  void operator()(const char*, std::vector<float>& v) { v = {0.5f * static_cast<float>(++n), 3}; }
  void operator()(const char*, std::vector<bool>& v) { v = {true, (++n % 2) == 0, true}; }
  void operator()(const char*, std::vector<std::string>& v) { v = {"a" + std::to_string(++n), ""}; }
  // These enum values carry no number, so n is raised separately to keep the count at one per
  // member.
  void operator()(const char*, std::vector<ItemState>& v) { v = {ItemState::Open, ItemState::Closed, ItemState::Selected}, ++n; }
  void operator()(const char*, std::vector<AchivmentState>& v) { v = {AchivmentState::Rewarded, AchivmentState::Open}, ++n; }
  void operator()(const char*, std::vector<SerializableVector3>& v) { v = {{1, 2, static_cast<float>(++n)}}; }
};

// Fills the stored form, turns it into runtime data and converts that back. A field forgotten in
// either direction comes back as its default and breaks the comparison.
TEST_F(PlayerRecordsTest, EveryPlayerDataFieldSurvivesTheStoredForm) {
  JsonPlayerData filled;
  Distinct fill;
  JsonPlayerData::Fields(filled, fill);
  EXPECT_EQ(fill.n, 60);
  const PlayerData data = filled.GetPlayerData();
  EXPECT_EQ(RecordToJson(JsonPlayerData(data)), RecordToJson(filled));
  // coins is the second member visited, so the int overload gave it 1000 + 2.
  EXPECT_EQ(data.coins, 1002);
  EXPECT_EQ(data.lastGachaSpinDate.kind, DateTimeKind::Utc);
  // Calling GetPlayerData on temporaries picks the overload that may move strings and lists out.
  // It must give the same data as the call on the named object above.
  EXPECT_EQ(JsonPlayerData(JsonPlayerData(filled).GetPlayerData()).GetPlayerData(), data) << "the moving form agrees";
}

TEST_F(PlayerRecordsTest, EveryRecordRoundTripsThroughItsText) {
  // Takes a record by value, fills the copy, writes it as text and reads the text into a fresh
  // default. As the filled values differ from the defaults, a field skipped by the writer or the
  // reader shows.
  auto roundTrip = [](auto filled) {
    Distinct fill;
    std::decay_t<decltype(filled)>::Fields(filled, fill);
    decltype(filled) back;
    RecordFromJson(*engine::ParseJson(engine::ToPrettyJson(RecordToJson(filled))), back);
    EXPECT_EQ(back, filled) << typeid(filled).name();
  };
  roundTrip(JsonPlayerData());
  roundTrip(PlayerDataU2());
  roundTrip(PlayerDataU11());
  roundTrip(PlayerComplexity());
  // Distinct has no overload for lists of quests or cards, so this record is filled by hand. It
  // goes through the JSON value only, not through text.
  DailyQuestsSaveData quests;
  quests.currentDayQuests = {{42, 3, true, false}, {7, 0, false, false}};
  quests.currentDayCards = {DailyQuestCardSaveData(true), DailyQuestCardSaveData(false)};
  quests.updateDate.value = kYear2000FileTime + 17;
  DailyQuestsSaveData back;
  RecordFromJson(RecordToJson(quests), back);
  EXPECT_EQ(back, quests);
}

TEST_F(PlayerRecordsTest, LongValuesAndFloatsSurviveExactly) {
  PlayerDataU11 record;
  // The last number is 2^53 + 1, the first positive integer a double cannot hold. Any step through
  // a double would return 9007199254740992.
  for (int64_t v : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), int64_t{9007199254740993}}) {
    record.cloudSaveTime = v;
    PlayerDataU11 back;
    RecordFromJson(*engine::ParseJson(engine::ToPrettyJson(RecordToJson(record))), back);
    EXPECT_EQ(back.cloudSaveTime, v);
  }
  PlayerComplexity complexity;
  // The samples include the largest float and the smallest denormal. The literal 16777217 already
  // rounds to 16777216 as a float, and it is that value which must come back.
  const float samples[] = {0.1f, 1.0f / 3.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                           -123456.789f, 16777217.0f};
  for (float f : samples) {
    complexity.comboComplexitySticks = f;
    PlayerComplexity back;
    RecordFromJson(*engine::ParseJson(engine::ToPrettyJson(RecordToJson(complexity))), back);
    EXPECT_EQ(back.comboComplexitySticks, f);
  }
  complexity.comboComplexitySticks = 0.1f;
  EXPECT_NE(engine::ToPrettyJson(RecordToJson(complexity)).find("\"comboComplexitySticks\": 0.1,"), std::string::npos);
}

// JSON has no form for NaN or infinity. Each such float becomes 0 and adds one to the caller's
// counter, so the loss is visible while the text stays loadable.
TEST_F(PlayerRecordsTest, NonFiniteFloatsAreWrittenAsZeroAndCounted) {
  PlayerComplexity complexity;
  complexity.arcadeComplexitySticks = std::nanf("");
  complexity.raceComplexitySticks = -std::numeric_limits<float>::infinity();
  int nonFinite = 0;
  const Json json = RecordToJson(complexity, &nonFinite);
  EXPECT_EQ(nonFinite, 2);
  EXPECT_EQ(json["arcadeComplexitySticks"], 0);
  PlayerComplexity back;
  EXPECT_NO_THROW(RecordFromJson(*engine::ParseJson(engine::ToPrettyJson(json)), back)) << "the text still loads";
}

}  // namespace
