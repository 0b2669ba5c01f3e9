/*
 * Turns progress records and state patches into compact JSON and back. Writing is a plain
 * member-by-member copy. Reading goes through Parse, which checks size, then nesting, then syntax,
 * and then through a Reader that checks each known member and copies it into a record filled with
 * defaults. The first fault throws Refused, which Guarded turns into an empty result and an error
 * text, so a caller never sees a half-read record. Member names must stay the same in the writer
 * and the decoder, because an absent name is silently left at its default.
 */
#include "core/records/CloudSave.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace thunk {

namespace {

using Json = nlohmann::ordered_json;

// Held as 64 bits so that ranges are compared before a number is narrowed to int.
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int kLastItemState = 2;
constexpr int kLastAchivmentState = 2;
constexpr int kLastFirstDateState = 39;
constexpr size_t kMaxSaveTimeString = 64;
constexpr size_t kMaxPatchId = 64;

// Thrown by Parse and Reader for input they reject; Guarded catches it, so it does not leave the
// decoders.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects in a JSON text, strings skipped; stops counting
// once past `limit`, so a text of a million brackets costs one pass and no recursion.
int NestingDepth(std::string_view text, int limit) {
  // For {"a":[1]} the depth goes 1, 2, 1, 0 and the result is 2. A text without brackets gives 0.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so \" does not end the string and brackets after it
      // still count as text.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      // Stray closing brackets can take depth below zero. Balance is not judged here; the parser
      // refuses such a text afterwards.
      --depth;
    }
  }
  return deepest;
}

// The shortest decimal that reads back as f, as the double JSON carries.
double FloatValue(float f) {
  // JSON has no form for NaN or infinity, so both are written as 0.
  if (!std::isfinite(f)) return 0;
  char text[32];
  // With no precision given, to_chars writes the shortest text that reads back as the same float:
  // 0.1f becomes "0.1" and then the double 0.1, where a direct cast would print as
  // 0.10000000149011612. One byte of the buffer is held back for the terminator strtod needs.
  const auto end = std::to_chars(text, text + sizeof text - 1, f).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

Json Parse(std::string_view text, int depthLimit, const char* what) {
  // The cheap checks come before the parse, so an oversized or deeply nested text never builds a
  // document. Exactly 32768 bytes still passes.
  if (text.size() > kMaxCloudStateBytes)
    throw Refused(std::string(what) + " of " + std::to_string(text.size()) + " bytes is over the 32 KiB cap");
  if (NestingDepth(text, depthLimit) > depthLimit) throw Refused(std::string(what) + " is nested too deep");
  // The false turns exceptions off: a syntax error comes back as a discarded value, which the next
  // line tests for.
  Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) throw Refused(std::string(what) + " is not JSON");
  if (!json.is_object()) throw Refused(std::string(what) + " is not a JSON object");
  return json;
}

// Reads the members of one object by name; absent members keep the record's value.
class Reader {
 public:
  // Only a reference is kept, so the JSON object must outlive the Reader.
  explicit Reader(const Json& object) : object_(object) {}

  const Json* Find(const char* name) const {
    const auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  int64_t Integer(const char* name, const Json& value, int64_t min, int64_t max) const {
    // The type is judged by how the number was written: 5 passes, while 5.0 is held as a
    // floating-point value and refused.
    if (!value.is_number_integer()) Fail(name, "expected a whole number", value);
    int64_t number = 0;
    if (value.is_number_unsigned()) {
      const uint64_t u = value.get<uint64_t>();
      // Must come before the cast: 9223372036854775808 fits in uint64_t but is one more than
      // int64_t can hold.
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) Fail(name, "out of range", value);
      number = static_cast<int64_t>(u);
    } else {
      number = value.get<int64_t>();
    }
    if (number < min || number > max)
      Fail(name, "outside " + std::to_string(min) + " to " + std::to_string(max), value);
    return number;
  }
  void Int(const char* name, int& field, int64_t min = 0, int64_t max = kIntMax) const {
    // Integer checks the range before the cast, so any min and max passed here must themselves fit
    // in an int.
    if (const Json* value = Find(name)) field = static_cast<int>(Integer(name, *value, min, max));
  }
  void Long(const char* name, int64_t& field) const {
    if (const Json* value = Find(name))
      field = Integer(name, *value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  }
  void Float(const char* name, float& field) const {
    const Json* value = Find(name);
    if (!value) return;
    if (!value->is_number()) Fail(name, "expected a number", *value);
    const double number = value->get<double>();
    // The bounds are tested on the double, because converting a value beyond the float range is
    // undefined. Whole numbers are accepted here too.
    if (!std::isfinite(number) || number < 0 || number > std::numeric_limits<float>::max())
      Fail(name, "outside 0 to the largest float", *value);
    field = static_cast<float>(number);
  }
  void Bool(const char* name, bool& field) const {
    const Json* value = Find(name);
    if (!value) return;
    if (!value->is_boolean()) Fail(name, "expected true or false", *value);
    field = value->get<bool>();
  }
  void Text(const char* name, std::string& field, size_t maxLength) const {
    const Json* value = Find(name);
    if (!value) return;
    if (!value->is_string()) Fail(name, "expected a string", *value);
    if (value->get_ref<const std::string&>().size() > maxLength)
      Fail(name, "longer than " + std::to_string(maxLength) + " characters", *value);
    field = value->get<std::string>();
  }
  // True when the member was there.
  bool Array(const char* name, std::vector<int>& field, size_t maxLength, int64_t min, int64_t max) const {
    const Json* value = Find(name);
    if (!value) return false;
    if (!value->is_array()) Fail(name, "expected an array", *value);
    // The length is checked before memory is reserved. The null Json() passed to Fail keeps a
    // "found" part out of the message.
    if (value->size() > maxLength)
      Fail(name, "holds " + std::to_string(value->size()) + " entries, more than " + std::to_string(maxLength), Json());
    // Elements go into a local vector first, so field changes only after every one has passed.
    std::vector<int> read;
    read.reserve(value->size());
    for (const Json& element : *value) read.push_back(static_cast<int>(Integer(name, element, min, max)));
    field = std::move(read);
    return true;
  }
  const Json* Object(const char* name) const {
    const Json* value = Find(name);
    if (value && !value->is_object()) Fail(name, "expected an object", *value);
    return value;
  }

 private:
  // Builds messages such as "coins": outside 0 to 2147483647, found -5. For an array or object
  // only the type name is added, which keeps a large value out of the text, and for null nothing
  // is added.
  [[noreturn]] static void Fail(const char* name, const std::string& what, const Json& found) {
    std::string text = "\"" + std::string(name) + "\": " + what;
    if (!found.is_null() && !found.is_structured()) text += ", found " + found.dump();
    else if (found.is_structured()) text += std::string(", found ") + found.type_name();
    throw Refused(text);
  }
  const Json& object_;
};

// Catches every std::exception, so library errors end as a refusal just as Refused does. The error
// string is written only on failure and otherwise keeps what it held.
template <class Decode>
auto Guarded(std::string* error, Decode&& decode) -> std::optional<decltype(decode())> {
  try {
    return decode();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace

// hasSubscriptionWeapons is not written as a member. The list itself always is, even when empty,
// so reading this text back sets the flag to true.
std::string CloudSaveJson(const CloudSave& s) {
  Json j = Json::object();
  j["version"] = s.version;
  j["coins"] = s.coins;
  j["treesMaxHeight"] = FloatValue(s.treesMaxHeight);
  j["treesFlagHeight"] = FloatValue(s.treesFlagHeight);
  j["endlessTotalObjects"] = s.endlessTotalObjects;
  j["meditationMaxThrust"] = s.meditationMaxThrust;
  j["targetMaxCombo"] = s.targetMaxCombo;
  j["gachaOpenCount"] = s.gachaOpenCount;
  j["gachaWeaponsCount"] = s.gachaWeaponsCount;
  j["basicWeapons"] = s.basicWeapons;
  j["allWeapons"] = s.allWeapons;
  j["weaponStates"] = s.weaponStates;
  j["weaponsAdsPrice"] = s.weaponsAdsPrice;
  j["achivmentStates"] = s.achivmentStates;
  j["dailyPrizeDay"] = s.dailyPrizeDay;
  j["throws"] = s.throws;
  j["allEarnedCoins"] = s.allEarnedCoins;
  j["droneKickedCount"] = s.droneKickedCount;
  j["goldenBagCount"] = s.goldenBagCount;
  j["raceTotalObjects"] = s.raceTotalObjects;
  j["raceTotalWeapons"] = s.raceTotalWeapons;
  j["noAds"] = s.noAds;
  j["raceWeaponsIndex"] = s.raceWeaponsIndex;
  j["raceLives"] = s.raceLives;
  j["raceWeaponSaveIndex"] = s.raceWeaponSaveIndex;
  j["subscriptionWeapons"] = s.subscriptionWeapons;
  j["anySubscriptionWasActivated"] = s.anySubscriptionWasActivated;
  j["fightLevel"] = s.fightLevel;
  j["maxFightLevel"] = s.maxFightLevel;
  j["boomLevel"] = s.boomLevel;
  j["maxBoomLevel"] = s.maxBoomLevel;
  j["boomRocketsCount"] = s.boomRocketsCount;
  j["premiumWasActivated"] = s.premiumWasActivated;
  j["firstDateState"] = s.firstDateState;
  j["raceScissors"] = s.raceScissors;
  j["attemptsPower"] = s.attemptsPower;
  j["saveTime"] = s.saveTime;
  j["saveTimeString"] = s.saveTimeString;
  // An indent of -1 gives a single line. The replace handler swaps invalid UTF-8 for the
  // replacement character, where the default handler would throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string CloudSaveStatePatchJson(const CloudSaveStatePatch& p) {
  Json j = Json::object();
  j["id"] = p.id;
  // Each group is written only when its flag is set, and the decoder sets the flag from the
  // group's presence. Values in a group whose flag is false are therefore dropped.
  if (p.hasStateParams) j["stateParams"] = {{"forceLoad", p.forceLoad}, {"deleteState", p.deleteState}};
  if (p.hasCustomResources)
    j["customResources"] = {{"gold", p.gold}, {"knife", p.knife}, {"achievement", p.achievement}};
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<CloudSave> DecodeCloudSave(std::string_view text, const CloudSaveLimits& limits, std::string* error) {
  return Guarded(error, [&] {
    // The record is an object of arrays of numbers: two levels, and room for two more in
    // members a later version may add.
    const Json json = Parse(text, 4, "the state");
    const Reader r(json);
    const auto weapons = static_cast<size_t>(limits.weapons);
    const auto achievements = static_cast<size_t>(limits.achievements);
    CloudSave s;
    // Versions 0 to 255 all decode, not just 1; telling formats apart is left to the caller.
    r.Int("version", s.version, 0, 255);
    r.Int("coins", s.coins);
    r.Float("treesMaxHeight", s.treesMaxHeight);
    r.Float("treesFlagHeight", s.treesFlagHeight);
    r.Int("endlessTotalObjects", s.endlessTotalObjects);
    r.Int("meditationMaxThrust", s.meditationMaxThrust);
    r.Int("targetMaxCombo", s.targetMaxCombo);
    r.Int("gachaOpenCount", s.gachaOpenCount);
    r.Int("gachaWeaponsCount", s.gachaWeaponsCount);
    // These lists hold weapon numbers, which start at 1, so with 126 weapons 126 is valid and 0 is
    // refused. The state and price lists below go by position and may be shorter than the
    // catalogue. Duplicates are not checked.
    r.Array("basicWeapons", s.basicWeapons, weapons, 1, limits.weapons);
    r.Array("allWeapons", s.allWeapons, weapons, 1, limits.weapons);
    r.Array("weaponStates", s.weaponStates, weapons, 0, kLastItemState);
    r.Array("weaponsAdsPrice", s.weaponsAdsPrice, weapons, 0, 65535);
    r.Array("achivmentStates", s.achivmentStates, achievements, 0, kLastAchivmentState);
    r.Int("dailyPrizeDay", s.dailyPrizeDay);
    r.Int("throws", s.throws);
    r.Int("allEarnedCoins", s.allEarnedCoins);
    r.Int("droneKickedCount", s.droneKickedCount);
    r.Int("goldenBagCount", s.goldenBagCount);
    r.Int("raceTotalObjects", s.raceTotalObjects);
    r.Int("raceTotalWeapons", s.raceTotalWeapons);
    r.Bool("noAds", s.noAds);
    r.Int("raceWeaponsIndex", s.raceWeaponsIndex);
    r.Int("raceLives", s.raceLives);
    r.Int("raceWeaponSaveIndex", s.raceWeaponSaveIndex);
    // Separates a missing member from an empty list: both leave the vector empty, but only [] sets
    // the flag to true.
    s.hasSubscriptionWeapons = r.Array("subscriptionWeapons", s.subscriptionWeapons, weapons, 1, limits.weapons);
    r.Bool("anySubscriptionWasActivated", s.anySubscriptionWasActivated);
    r.Int("fightLevel", s.fightLevel);
    r.Int("maxFightLevel", s.maxFightLevel);
    r.Int("boomLevel", s.boomLevel);
    r.Int("maxBoomLevel", s.maxBoomLevel);
    r.Int("boomRocketsCount", s.boomRocketsCount);
    r.Bool("premiumWasActivated", s.premiumWasActivated);
    r.Int("firstDateState", s.firstDateState, 0, kLastFirstDateState);
    r.Int("raceScissors", s.raceScissors);
    r.Bool("attemptsPower", s.attemptsPower);
    // Takes the full 64-bit range, negatives included, so a reader that needs a real date must
    // check or clamp it.
    r.Long("saveTime", s.saveTime);
    r.Text("saveTimeString", s.saveTimeString, kMaxSaveTimeString);
    return s;
  });
}

std::optional<CloudSaveStatePatch> DecodeCloudSaveStatePatch(std::string_view text, std::string* error) {
  return Guarded(error, [&] {
    const Json json = Parse(text, 4, "the patch");
    const Reader r(json);
    CloudSaveStatePatch p;
    r.Text("id", p.id, kMaxPatchId);
    // An empty object still sets hasStateParams, with both flags left false. A member that is not
    // an object refuses the whole patch.
    if (const Json* params = r.Object("stateParams")) {
      const Reader inner(*params);
      p.hasStateParams = true;
      inner.Bool("forceLoad", p.forceLoad);
      inner.Bool("deleteState", p.deleteState);
    }
    if (const Json* resources = r.Object("customResources")) {
      const Reader inner(*resources);
      p.hasCustomResources = true;
      // Unlike the counters of a save, these may be negative: a gold of -50 decodes as -50.
      constexpr int64_t min = std::numeric_limits<int32_t>::min();
      inner.Int("gold", p.gold, min);
      inner.Int("knife", p.knife, min);
      inner.Int("achievement", p.achievement, min);
    }
    return p;
  });
}

}  // namespace thunk
