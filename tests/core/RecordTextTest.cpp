// The records' text written straight from their fields is the pretty-printed JSON of their
// stored form, byte for byte, for every record and for the values that print oddly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/records/DailyQuestsSaveData.h"
#include "core/records/JsonPlayerData.h"
#include "core/records/PlayerComplexity.h"
#include "core/records/PlayerDataU1.h"
#include "core/records/PlayerDataU10.h"
#include "core/records/PlayerDataU11.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU3.h"
#include "core/records/PlayerDataU4.h"
#include "core/records/PlayerDataU5.h"
#include "core/records/PlayerDataU6.h"
#include "core/records/PlayerDataU7.h"
#include "core/records/PlayerDataU8.h"
#include "core/records/PlayerDataU9.h"
#include "core/serialization/RecordText.h"
#include "engine/base/Statics.h"
#include "engine/json/Json.h"

namespace {

using namespace thunk;

// Runs both writers on one record: the reference builds a JSON tree and prints it, the other
// appends fields straight to a string. Any difference in spacing, number form or escaping fails,
// so a change to one writer has to be matched in the other.
template <class T>
void ExpectSameText(const T& record, const std::string& what) {
  int printedNonFinite = 0, writtenNonFinite = 0;
  const std::string printed = engine::ToPrettyJson(RecordToJson(record, &printedNonFinite));
  // The string starts non-empty to prove that the writer replaces its contents. One that only
  // appended would leave this text in front.
  std::string written = "left over from an earlier, longer record text";
  WriteRecordText(record, written, &writtenNonFinite);
  EXPECT_EQ(written, printed) << what;
  // Each path counts the floats it replaced, and the counts are compared with each other, so the
  // check works for records with none and with several.
  EXPECT_EQ(writtenNonFinite, printedNonFinite) << what;
}

class RecordTextTest : public testing::Test {
 protected:
  RecordTextTest() { engine::Statics::ResetAll(); }
  ~RecordTextTest() override { engine::Statics::ResetAll(); }
};

TEST_F(RecordTextTest, EveryRecordNewAndFilledWritesThePrintedText) {
  ExpectSameText(JsonPlayerData(PlayerData()), "save1, new");
  ExpectSameText(PlayerDataU1(), "save2");
  ExpectSameText(PlayerDataU2(), "save3");
  ExpectSameText(PlayerDataU3(), "save4");
  ExpectSameText(PlayerDataU4(), "save5");
  ExpectSameText(PlayerDataU5(), "save6");
  ExpectSameText(PlayerDataU6(), "save7");
  ExpectSameText(PlayerDataU7(), "save8");
  ExpectSameText(PlayerDataU8(), "save9");
  ExpectSameText(PlayerDataU9(), "save10");
  ExpectSameText(PlayerDataU10(), "save11");
  ExpectSameText(PlayerDataU11(), "save12");
  ExpectSameText(PlayerComplexity(), "complexity");
  ExpectSameText(DailyQuestsSaveData(), "quests, new");

  // The new records above hold mostly defaults, so this one adds what they lack: the most negative
  // int, lists of several items, a cleared list, an empty string within a list and a float small
  // enough for an exponent.
  PlayerData d;
  d.coins = std::numeric_limits<int>::min();
  d.weaponStates.assign(20, ItemState::Closed);
  d.weaponsNovelty = {true, false, true};
  d.weaponsSale.clear();
  d.weaponsAdsPrice = {2.5f, 0.1f, 1e-7f};
  d.allWeapons = {2, 3, 5};
  d.activePoolEndlessPos = {{1.25f, -3.5f, 0.1f}, {0, 0, 0}};
  d.activePoolEndlessName = {"EndlessPlatform0", ""};
  d.prevPosEndless = 17.75f;
  d.lastGachaSpinDate = engine::DateTime::FromParts(2025, 5, 1, 10, 0, 7);
  ExpectSameText(JsonPlayerData(d), "save1, filled");

  PlayerDataU2 u2;
  u2.activePoolRaceName = {"RacePlatform1", "RacePlatform2"};
  u2.activePoolRacePos = {{0.5f, 2, 0}};
  ExpectSameText(u2, "save3, filled");
  PlayerDataU11 u11;
  u11.cloudSaveTime = std::numeric_limits<int64_t>::max();
  ExpectSameText(u11, "save12, filled");
  DailyQuestsSaveData quests;
  // Gives quests with first values 0, 7 and 14, a third flag of true, false, true, and only the
  // middle card set, so neighbouring items differ.
  for (int q = 0; q < 3; ++q) {
    quests.currentDayQuests.emplace_back(q * 7, q, q % 2 == 0, false);
    quests.currentDayCards.emplace_back(q == 1);
  }
  ExpectSameText(quests, "quests, filled");
}

TEST_F(RecordTextTest, FloatsAndStringsThatPrintOddlyWriteThePrintedText) {
  const float inf = std::numeric_limits<float>::infinity();
  // The list covers negative zero, powers of ten where printers tend to switch to exponents, the
  // largest float, the smallest normal and denormal ones, and the non-finite values.
  for (float f : {0.f, -0.f, 0.1f, 1.f, -2.5f, 1e-7f, 1e-5f, 1e-4f, 123456789.f, 1e15f, 1e16f, 1e17f, 3.4028235e38f,
                  1e-45f, 1.17549435e-38f, 16777217.f, 0.3f, 2.f / 3.f, std::nanf(""), inf, -inf}) {
    JsonPlayerData record;
    record.treesMaxHeight = f;
    // Each float is placed as a plain member, in a list, in the nullable wrapper and in a vector,
    // since each of these is written separately.
    record.weaponsAdsPrice = {f, -f};
    record.prevPosEndless.value = f;
    // The arithmetic adds cases of its own: doubling the largest float gives infinity, and a third
    // of the smallest denormal rounds to 0.
    record.activePoolEndlessPos = {{f, f * 2, f / 3}};
    ExpectSameText(record, "float " + std::to_string(f));
  }
  // The strings cover quotes, control bytes and malformed UTF-8: bytes that never occur in it, a
  // lead byte with nothing after it, an encoded surrogate and an overlong slash. The explicit
  // length of 3 keeps the zero byte in "a\0b", which would otherwise end the string.
  for (const std::string& text :
       {std::string(), std::string("plain"), std::string("say \"hi\" \\ there"), std::string("tab\tline\nfeed\r\f\b"),
        std::string("\x01\x1f\x7f", 3), std::string("a\0b", 3), std::string("Привет, 中文"), std::string("bad \xff\xfe utf-8"),
        std::string("cut \xd0"), std::string("\xed\xa0\x80 surrogate"), std::string("\xc0\xaf overlong")}) {
    JsonPlayerData record;
    record.language = text;
    record.activePoolEndlessName = {text, "x"};
    ExpectSameText(record, "string " + text);
  }
}

}  // namespace
