// Random bytes, cut texts, wrong member types and deep nesting in one stored record: the
// loader never crashes or hangs, that record takes its defaults, and every other record
// loads as saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerDataFixture.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace {

using thunk::PlayerDataCollectorModule;

const char* const kKeys[] = {"save1", "save2", "save3",  "save4",  "save5",  "save6",  "save7",
                             "save8", "save9", "save10", "save11", "save12", "dailyQuestsSaveData", "playerComplexity"};

// Whether record i (in key order) is the same in both stores.
bool SameRecord(const PlayerDataCollectorModule& a, const PlayerDataCollectorModule& b, int i) {
  switch (i) {
    case 0: return a.playerData == b.playerData;
    case 1: return a.playerDataU1 == b.playerDataU1;
    case 2: return a.playerDataU2 == b.playerDataU2;
    case 3: return a.playerDataU3 == b.playerDataU3;
    case 4: return a.playerDataU4 == b.playerDataU4;
    case 5: return a.playerDataU5 == b.playerDataU5;
    case 6: return a.playerDataU6 == b.playerDataU6;
    case 7: return a.playerDataU7 == b.playerDataU7;
    case 8: return a.playerDataU8 == b.playerDataU8;
    case 9: return a.playerDataU9 == b.playerDataU9;
    case 10: return a.playerDataU10 == b.playerDataU10;
    case 11: return a.playerDataU11 == b.playerDataU11;
    case 12: return a.dailyQuestsSaveData == b.dailyQuestsSaveData;
    default: return a.playerComplexity == b.playerComplexity;
  }
}

class RecordLoaderFuzzTest : public test::PlayerDataTest {
 protected:
  RecordLoaderFuzzTest() {
    store->LoadPlayerData();
    test::Change(*store, 7);
    firstDate->LoadState();
    store->SavePlayerData();
    for (const char* key : kKeys) texts.push_back(engine::Preferences::Main().GetString(key));
    test::Change(saved, 7);
  }

  // A random value of any JSON type, some of them at the edges of the number types.
  engine::Json AnyValue() {
    switch (random.Range(0, 10)) {
      case 0: return nullptr;
      case 1: return random.Range(0, 2) == 1;
      case 2: return "text";
      case 3: return engine::Json::array({1, "a", nullptr});
      case 4: return engine::Json::object({{"value", "x"}});
      case 5: return 4'000'000'000LL;
      case 6: return -1;
      case 7: return 1.5;
      case 8: return 18'446'744'073'709'551'615ULL;
      default: return 3;
    }
  }

  // The text with one value somewhere inside replaced by a value of another kind.
  std::string WrongType(const std::string& text) {
    engine::Json json = engine::Json::parse(text);
    std::vector<engine::Json*> values;
    std::vector<engine::Json*> stack{&json};
    while (!stack.empty()) {
      engine::Json* v = stack.back();
      stack.pop_back();
      if (v != &json) values.push_back(v);
      if (v->is_structured())
        for (auto& child : *v) stack.push_back(&child);
    }
    *values[static_cast<size_t>(random.Range(0, static_cast<int>(values.size())))] = AnyValue();
    return engine::ToPrettyJson(json);
  }

  std::string RandomBytes() {
    std::string bytes(static_cast<size_t>(random.Range(0, 300)), '\0');
    for (char& b : bytes) b = static_cast<char>(random.Range(0, 256));
    if (random.Range(0, 2) == 0 && !bytes.empty()) bytes[0] = '{';  // get past the first character
    return bytes;
  }

  std::string Cut(const std::string& text) {
    return text.substr(0, static_cast<size_t>(random.Range(0, static_cast<int>(text.size()))));
  }

  // Loads with every key valid but key i holding text; checks what the loader made of it.
  void LoadWith(int i, const std::string& text) {
    for (int k = 0; k < 14; ++k) engine::Preferences::Main().SetString(kKeys[k], texts[static_cast<size_t>(k)]);
    engine::Preferences::Main().SetString(kKeys[i], text);
    engine::LogCapture log;
    store->LoadPlayerData();
    const bool failed = log.CountPrefix("Failed to deserialize Json. Reason: ") == 1 || log.Contains("Nothing to load Json");
    for (int k = 0; k < 14; ++k) {
      if (k != i) {
        ASSERT_TRUE(SameRecord(*store, saved, k)) << kKeys[k] << " changed while " << kKeys[i] << " held: " << text;
      } else if (failed) {
        ASSERT_TRUE(SameRecord(*store, defaults, k)) << kKeys[k] << " is not new-player after failing: " << text;
      } else {
        ASSERT_EQ(log.CountPrefix("Failed"), 0);  // a mutation that still fits the record
      }
    }
  }

  engine::Random random{20260101};
  std::vector<std::string> texts;
  PlayerDataCollectorModule saved;     // the marks as saved
  PlayerDataCollectorModule defaults;  // new-player records
};

TEST_F(RecordLoaderFuzzTest, RandomBytesCutTextsAndWrongTypesBreakOnlyTheirRecord) {
  int failures = 0;
  for (int round = 0; round < 2400; ++round) {
    const int i = random.Range(0, 14);
    const std::string& valid = texts[static_cast<size_t>(i)];
    std::string text;
    switch (round % 3) {
      case 0: text = RandomBytes(); break;
      case 1: text = Cut(valid); break;
      default: text = WrongType(valid); break;
    }
    SCOPED_TRACE(testing::Message() << "round " << round << ", " << kKeys[i]);
    LoadWith(i, text);
    failures += SameRecord(*store, defaults, i) && !SameRecord(saved, defaults, i);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(failures, 1500) << "most mutations must break their record";
}

TEST_F(RecordLoaderFuzzTest, DeepNestingIsRejectedWithoutRunningOutOfStack) {
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  LoadWith(0, deep);
  LoadWith(2, "{\"activePoolRacePos\": " + deep + "}");
  LoadWith(13, std::string(100'000, '{'));
}

}  // namespace
