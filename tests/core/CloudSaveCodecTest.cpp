/*
 * Checks the JSON form of the cloud save and of the patch applied to it, in both directions. A
 * sample record is written and read back whole, then single members of its text are swapped for
 * bad values, and decoding must fail with an error that names the fault. Size and nesting limits
 * are tried with oversized texts built on the spot. The patch is decoded as strictly on types, but
 * its numbers are not held to a range.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/records/CloudSave.h"

namespace thunk {
namespace {

// Has to stay within the decoder's default limits, since one test reads it back: weapon number 126
// is the highest accepted and the weapon states lie in 0 to 2. WithMember() also needs the members
// it replaces to appear in this record's JSON.
CloudSave Sample() {
  CloudSave s;
  s.coins = 1234;
  s.treesMaxHeight = 12.1f;
  s.treesFlagHeight = 0.1f;
  s.endlessTotalObjects = 77;
  s.basicWeapons = {2, 5};
  s.allWeapons = {2, 5, 126};
  s.weaponStates = {2, 0, 1, 0};
  s.weaponsAdsPrice = {0, 3};
  s.achivmentStates = {0, 1, 2};
  s.noAds = true;
  s.subscriptionWeapons = {40};
  s.fightLevel = 3;
  s.firstDateState = 38;
  s.saveTime = 638'000'000'000'000'000;
  s.saveTimeString = "1/1/2024 10:00:00 AM";
  return s;
}

// Replaces the member `name` of the sample's JSON with `value` (a JSON text).
std::string WithMember(const std::string& name, const std::string& value) {
  std::string text = CloudSaveJson(Sample());
  const std::string key = "\"" + name + "\":";
  const size_t at = text.find(key);
  // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
  EXPECT_NE(at, std::string::npos) << name;
  // Looks for the end of the old value, starting just after the colon. For "coins":1234, it stops
  // at the comma after 1234; for [2,5,126] the inner commas are at depth 1, so it stops at the
  // comma after the closing bracket. String values must hold no commas, brackets or escaped
  // quotes.
  size_t end = at + key.size();
  int depth = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') {
      // A closing bracket at depth 0 belongs to the enclosing object, so the value was its last
      // member.
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) break;
    // The position test skips the opening quote; the next quote closes the string and is taken as
    // part of the value.
    if (c == '"' && depth == 0 && end > at + key.size()) {
      ++end;
      break;
    }
  }
  return text.substr(0, at + key.size()) + value + text.substr(end);
}

// Builds a JSON array of equal elements: "0" three times gives [0,0,0], and a count of 0 gives [].
std::string Repeat(const std::string& element, size_t count) {
  std::string out = "[";
  for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + element;
  return out + "]";
}

TEST(CloudSaveCodecTest, TheCompactJsonReadsBackToTheSameRecord) {
  const CloudSave sample = Sample();
  const std::string text = CloudSaveJson(sample);
  // rfind from position 0 is a test for a prefix. It fixes the member order and the short form of
  // floats, 12.1 and not the digits of the nearest float.
  EXPECT_EQ(text.rfind(R"({"version":1,"coins":1234,"treesMaxHeight":12.1,"treesFlagHeight":0.1,)", 0), 0u) << text;
  std::string error;
  const auto read = DecodeCloudSave(text, {}, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, sample);

  // Unknown members are ignored; absent ones keep the defaults, and an absent subscription
  // list is told apart from an empty one.
  const auto partial = DecodeCloudSave(R"({"coins":5,"future":{"x":[1]},"noAds":true})", {}, &error);
  ASSERT_TRUE(partial) << error;
  EXPECT_EQ(partial->coins, 5);
  EXPECT_TRUE(partial->noAds);
  EXPECT_FALSE(partial->hasSubscriptionWeapons);
  EXPECT_TRUE(DecodeCloudSave(R"({"subscriptionWeapons":[]})", {})->hasSubscriptionWeapons);
}

TEST(CloudSaveCodecTest, RefusesEveryStateThatDoesNotFitTheRecordAndNamesTheFault) {
  // Valid JSON with a single long string, so its size alone is the reason to refuse it.
  std::string twoMiB = "{\"saveTimeString\":\"" + std::string(2 * 1024 * 1024, 'x') + "\"}";
  // 200000 brackets exceed the size cap, so the error expected is about size although the nesting
  // is too deep as well.
  std::string nested = "{\"coins\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The limits are tried one step outside: weapon numbers 0 and 127, 127 weapon states, 61
  // achievements. 4294967296 is 2 to the power 32, which would turn into 0 if cut to 32 bits.
  const struct {
    const char* what;
    std::string text;
    const char* named;  // a part of the error text
  } cases[] = {
      {"coins as a string", WithMember("coins", "\"5\""), "\"coins\": expected a whole number"},
      {"coins as a fraction", WithMember("coins", "2.5"), "\"coins\": expected a whole number"},
      {"coins -5", WithMember("coins", "-5"), "\"coins\": outside 0"},
      {"coins past 32 bits", WithMember("coins", "4294967296"), "\"coins\""},
      {"noAds as a number", WithMember("noAds", "1"), "\"noAds\": expected true or false"},
      {"a list as an object", WithMember("allWeapons", "{}"), "\"allWeapons\": expected an array"},
      {"weapon number 0", WithMember("allWeapons", "[2,0]"), "\"allWeapons\": outside 1 to 126"},
      {"weapon number 127", WithMember("basicWeapons", "[127]"), "\"basicWeapons\": outside 1 to 126"},
      {"weapon number -1", WithMember("subscriptionWeapons", "[-1]"), "\"subscriptionWeapons\": outside 1"},
      {"weapon state 7", WithMember("weaponStates", "[2,7]"), "\"weaponStates\": outside 0 to 2"},
      {"achievement state 7", WithMember("achivmentStates", "[7]"), "\"achivmentStates\": outside 0 to 2"},
      {"onboarding state 40", WithMember("firstDateState", "40"), "\"firstDateState\""},
      {"more states than weapons", WithMember("weaponStates", Repeat("0", 127)), "127 entries, more than 126"},
      {"more achievements than the list", WithMember("achivmentStates", Repeat("1", 61)), "more than 60"},
      {"a height of -1", WithMember("treesMaxHeight", "-1"), "\"treesMaxHeight\""},
      {"a height past a float", WithMember("treesMaxHeight", "1e300"), "\"treesMaxHeight\""},
      {"a million-entry array", "{\"allWeapons\":" + Repeat("2", 1000000) + "}", "over the 32 KiB cap"},
      {"a 2 MiB state", twoMiB, "over the 32 KiB cap"},
      {"nested JSON", "{\"coins\":[[[[1]]]]}", "nested too deep"},
      {"deeply nested JSON", nested, "over the 32 KiB cap"},
      {"a state as a string of JSON", "\"" + std::string("{\\\"coins\\\":1}") + "\"", "not a JSON object"},
      {"not JSON", "{\"coins\":", "not JSON"},
      {"an array", "[1,2]", "not a JSON object"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeCloudSave(c.text, {}, &error)) << c.what;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
  }
  // Deep nesting within the cap is caught before parsing.
  std::string deep = "{\"coins\":" + std::string(15000, '[') + std::string(15000, ']') + "}";
  std::string error;
  // The text is 30010 bytes, under the cap of 32768, so the size check lets it through and the
  // nesting check has to refuse it.
  EXPECT_FALSE(DecodeCloudSave(deep, {}, &error));
  EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
  // The limits come from the caller: a smaller catalogue refuses a number the default allows.
  EXPECT_FALSE(DecodeCloudSave(R"({"allWeapons":[20]})", {.weapons = 10, .achievements = 60}));
}

TEST(CloudSaveCodecTest, APatchIsReadStrictlyAndKeepsNegativeNumbersForTheGrantToJudge) {
  CloudSaveStatePatch patch{.id = "p-17", .hasStateParams = true, .forceLoad = true, .hasCustomResources = true,
                            .gold = 100, .knife = 5};
  const std::string text = CloudSaveStatePatchJson(patch);
  // Members left unset are still written, as deleteState and achievement show.
  EXPECT_EQ(text, R"({"id":"p-17","stateParams":{"forceLoad":true,"deleteState":false},)"
                  R"("customResources":{"gold":100,"knife":5,"achievement":0}})");
  EXPECT_EQ(DecodeCloudSaveStatePatch(text), patch);
  EXPECT_EQ(DecodeCloudSaveStatePatch(R"({"customResources":{"knife":-3}})")->knife, -3);
  // The flag tells whether the object was present in the text, so a patch without it can be told
  // from one that grants zeros.
  EXPECT_FALSE(DecodeCloudSaveStatePatch("{}")->hasCustomResources);

  // Wrong types are refused at each level: a number as a string, a flag as a number, an array or
  // object in the wrong place. The error text must be filled in too.
  for (const char* bad : {R"({"customResources":{"gold":"100"}})", R"({"stateParams":{"forceLoad":1}})",
                          R"({"stateParams":[]})", R"({"id":7})", R"({"customResources":{"gold":{"x":1}}})", "[]"}) {
    std::string error;
    EXPECT_FALSE(DecodeCloudSaveStatePatch(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace thunk
