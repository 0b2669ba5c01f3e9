/*
 * Checks what the analytics calls write to the local event log, by reading the log file back from
 * disk. The fixture routes the game's analytics device into an EventLog in a temporary folder, and
 * each test notes the number of lines after boot so that it compares just what its own calls
 * added. The first test checks names, parameter types and values; the parameterised one feeds
 * stick and miss counts in and checks which skill event comes out. The last test needs no game: it
 * fills a log until the file is moved aside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "platform/EventLog.h"
#include "platform/LoggingAnalyticsDevice.h"
#include "play/Generator.h"
#include "services/AnalyticsEventsControl.h"

namespace {

using engine::Json;

// The analytics events as the host logs them: one JSON line each in events.jsonl.
class EventLogTest : public test::GameSceneTest {
 protected:
  // The log is made first because the device is handed it; the fixture keeps a reference, so the
  // device and the tests look at the same log.
  EventLogTest() : log(Platform().MakeEvents(dir.File("data"))) {
    Platform().Install<thunk::platform::LoggingAnalyticsDevice>(log);
  }
  // Reads and parses the whole file again on each call. The parse result is dereferenced
  // unchecked, so every line must be complete JSON; a file that does not exist gives an empty
  // list.
  std::vector<Json> Lines() {
    std::vector<Json> out;
    std::ifstream in(log.LogPath());
    for (std::string line; std::getline(in, line);) out.push_back(*engine::ParseJson(line));
    return out;
  }
  // The lines after the first `from`, as "name: p=type:value ..." texts.
  std::vector<std::string> Texts(size_t from) {
    std::vector<std::string> out;
    const auto lines = Lines();
    for (size_t i = from; i < lines.size(); ++i) {
      std::string text = lines[i]["name"].get<std::string>() + ":";
      // String values are added as they are and others through dump(), so text has no quotes:
      // "WeaponPack: Number=int32:7". An event without parameters ends at its colon, as in
      // "weaponPack_7:".
      for (const auto& p : lines[i]["parameters"])
        text += " " + p["name"].get<std::string>() + "=" + p["type"].get<std::string>() + ":" +
                (p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump());
      out.push_back(text);
    }
    return out;
  }
  thunk::AnalyticsEventsControl& Analytics() { return *thunk::AnalyticsEventsControl::Instance(); }
  thunk::platform::EventLog& log;
};

TEST_F(EventLogTest, EachOperationLogsItsLinesWithTypedCurrentValues) {
  // These records are the source of the expected numbers: 250 coins, 40 throws with 31 sticks, and
  // three stored weapons, which the events count as 4.
  StoreRecord("save1", {{"coins", 250}, {"noAds", true}, {"allWeapons", {3, 7, 9}}, {"swipeTutor", true}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save10", {{"allThrows", 40}, {"allSuccesfullSticks", 31}});
  StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
  Boot();
  // Lines logged during the boot are skipped by starting the comparison here.
  const size_t start = Lines().size();
  // The first SetThrows raises 40 throws to 41 with 250 coins. SetMoney(50) adds to the coins, so
  // the throw in Trees reports 42 throws and 300 coins. The sticks stay at 31 throughout.
  Manager().generator->mode = thunk::GameMode::Endless;
  Manager().SetThrows();
  Manager().SetMoney(50);
  Manager().generator->mode = thunk::GameMode::Trees;
  Manager().SetThrows();
  Analytics().WeaponPackEvent(7);
  Analytics().NewTutorialDKThrow(0, true);
  // The throw index counts from zero: 0 logs the first throw, 9 the tenth, and 10 logs nothing, so
  // the expected list has two tutorial throw events for three calls.
  Analytics().NewTutorialDKThrow(9, false);
  Analytics().NewTutorialDKThrow(10, true);
  Analytics().BoomModeWinLevel(3);
  Analytics().TutorialEvent(2);
  Analytics().UnlokedKnifeNumber();
  engine::LogCapture warnings;
  // This mode has no event and must leave a warning instead of a line; the Race call after it
  // shows that the next event is still logged.
  Analytics().ModeClickShop(thunk::GameMode::EndlessMultiPlayer);
  Analytics().ModeClickShop(thunk::GameMode::Race);

  const std::string base = " NoAdsStatus=text:true KnifesAvalible=int64:4";
  EXPECT_EQ(Texts(start), (std::vector<std::string>{
      "ArcadeModeThrowKnife: GoldAmount=int64:250" + base + " AllThrowKnife=int64:41 AllThrowKnifeStickedSuccesfull=int64:31",
      "ClimbModeThrowKnife: GoldAmount=int64:300" + base + " AllThrowKnife=int64:42 AllThrowKnifeStickedSuccesfull=int64:31",
      "WeaponPack: Number=int32:7",
      "weaponPack_7:",
      "NewTutorialDKFirstThrow: Successful=int64:1",
      "NewTutorialDKTenthThrow: Successful=int64:0",
      "DKBoomModeWinLevels: level=text:3",
      "Tutorial: Stage=int32:2",
      "tutorial_stage_2:",
      "UnlokedKnifeNumber: KnivesAvailable=int64:4",
      "RaceModeClickShop: GoldAmount=int64:300" + base + " AllThrowKnife=int64:42 AllThrowKnifeStickedSuccesfull=int64:31",
  }));
  bool warned = false;
  for (const auto& line : warnings.Lines())
    warned = warned || line.text == "[AnalyticsEventsControl] ModeClickShop has no event for mode 4; not sent";
  EXPECT_TRUE(warned);
  for (const Json& line : Lines()) {
    EXPECT_EQ(line["kind"], "analytics");
    EXPECT_EQ(line["time"].get<std::string>().back(), 'Z') << "UTC";
  }
}

struct SkillCase {
  const char* name;
  std::vector<std::pair<float, float>> pairs;  // sticks, misses: Meditation, Endless, Trees, ...
  const char* event;                           // nullptr: none
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const SkillCase& c, std::ostream* os) { *os << c.name; }

class SkillCheckTest : public EventLogTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillCheckTest, TheMeanOfTheCountingRatiosPicksTheEvent) {
  StoreReturningPlayer();
  Boot();
  thunk::PlayerComplexity& c = Manager().pdCollector->playerComplexity;
  // The order must match the order of SkillCase::pairs, since pair i goes into slot i. The index
  // is not checked, so a case can hold at most seven pairs.
  std::pair<float*, float*> slots[] = {{&c.comboComplexitySticks, &c.comboComplexityNotSticks},
                                       {&c.arcadeComplexitySticks, &c.arcadeComplexityNotSticks},
                                       {&c.climbComplexitySticks, &c.climbComplexityNotSticks},
                                       {&c.targetComplexitySticks, &c.targetComplexityNotSticks},
                                       {&c.raceComplexitySticks, &c.raceComplexityNotSticks},
                                       {&c.fightComplexitySticks, &c.fightComplexityNotSticks},
                                       {&c.boomComplexitySticks, &c.boomComplexityNotSticks}};
  // Modes a case does not mention get 0 sticks to 100 misses, a ratio of 0 that does not count, so
  // the mean comes from the listed pairs alone.
  for (auto& [sticks, misses] : slots) *sticks = 0, *misses = 100;
  for (size_t i = 0; i < GetParam().pairs.size(); ++i) {
    *slots[i].first = GetParam().pairs[i].first;
    *slots[i].second = GetParam().pairs[i].second;
  }
  const size_t start = Lines().size();
  Analytics().ComplexityEvent();
  const auto lines = Texts(start);
  if (!GetParam().event) {
    EXPECT_TRUE(lines.empty());
  } else {
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, lines[0].find(':')), GetParam().event);
  }
}

// A ratio is sticks divided by misses, and both limits belong to Medium: 7/20 = 0.35 and 13/20 =
// 0.65. With 0.01 left out, 0.36 alone gives Medium; counted, the mean of 0.185 would be Low. In
// the last case 0.6 and 0.8 average 0.7, which is High, though 0.6 alone would be Medium.
INSTANTIATE_TEST_SUITE_P(
    Ratios, SkillCheckTest,
    ::testing::Values(SkillCase{"NoneCounts", {{1, 100}, {0.5f, 100}}, nullptr},
                      SkillCase{"OneHundredthIsLeftOut", {{1, 100}, {36, 100}}, "SkillCheckMedium"},
                      SkillCase{"ExactlyThirtyFiveHundredths", {{7, 20}}, "SkillCheckMedium"},
                      SkillCase{"ExactlySixtyFiveHundredths", {{13, 20}}, "SkillCheckMedium"},
                      SkillCase{"Low", {{34, 100}}, "SkillCheckLow"},
                      SkillCase{"HighFromTheMeanOfTwo", {{60, 100}, {80, 100}}, "SkillCheckHigh"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventLogRotationTest, TheLogMovesAsideAtFourMebibytes) {
  test::TempDir dir;
  thunk::platform::EventLog log(dir.File("data"));
  const Json parameters = Json::array({{{"name", "pad"}, {"type", "text"}, {"value", std::string(1000, 'x')}}});
  while (!std::filesystem::exists(dir.File("data/events.1.jsonl"))) log.Append("analytics", "name", "Pad", parameters);
  // The loop stops at the append that moved the file. One line takes under 1200 bytes, so the
  // moved file must end less than that below the limit, and the new log holds just the line that
  // caused the move.
  const auto moved = std::filesystem::file_size(dir.File("data/events.1.jsonl"));
  EXPECT_LE(moved, thunk::platform::EventLog::kRotateBytes);
  EXPECT_GT(moved, thunk::platform::EventLog::kRotateBytes - 1200);
  EXPECT_LT(std::filesystem::file_size(log.LogPath()), 1200u) << "the new log starts with the line that did not fit";
}

}  // namespace
