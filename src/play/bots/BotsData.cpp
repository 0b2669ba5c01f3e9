/*
 * Converts the opponent's recordings between JSON and the BotsData lists. Reading goes from Load
 * through FromJson to SwipeFromJson, writing from ToText through ToJson. Position carries the
 * meaning in both directions: an entry's index is its level and a swipe's index is its platform,
 * so a faulty entry must never shift the ones after it.
 */
#include "play/bots/BotsData.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {

namespace {

// A float as the double of the same value: the shortest text of that double reads back to it.
engine::Json Number(float v) { return static_cast<double>(v); }

// Accepts whole numbers as well as fractions; on a missing key or another type it returns false
// and leaves out unchanged.
bool ReadFloat(const engine::Json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  out = static_cast<float>(it->get<double>());
  return true;
}

// All or nothing: one missing or mistyped field rejects the whole swipe, so no throw runs on
// half-filled values.
std::optional<SwipeValues> SwipeFromJson(const engine::Json& j) {
  if (!j.is_object()) return std::nullopt;
  SwipeValues s;
  auto force = j.find("force");
  if (force == j.end() || !force->is_object() || !ReadFloat(*force, "x", s.force.x) ||
      !ReadFloat(*force, "y", s.force.y) || !ReadFloat(*force, "z", s.force.z))
    return std::nullopt;
  auto direction = j.find("direction");
  // Only an integer passes: 1 is accepted, while 1.0 is rejected and breaks the swipe.
  if (direction == j.end() || !direction->is_number_integer()) return std::nullopt;
  s.direction = direction->get<int>();
  if (!ReadFloat(j, "distance", s.distance)) return std::nullopt;
  return s;
}

}  // namespace

BotsData BotsData::FromJson(const engine::Json& j) {
  BotsData data;
  auto list = j.is_object() ? j.find("botsData") : j.end();
  if (!j.is_object() || list == j.end() || !list->is_array()) {
    engine::Log::Error("[BotsData] no \"botsData\" list");
    return data;
  }
  for (size_t level = 0; level < list->size(); ++level) {
    const engine::Json& entry = (*list)[level];
    BotData bot;
    if (!entry.is_object()) {
      engine::Log::Error("[BotsData] level " + std::to_string(level) + " is not an object");
      // The empty recording holds the level's place: if entry 2 is faulty, entry 3 still ends up
      // at index 3.
      data.botsData.push_back(bot);
      continue;
    }
    // With five swipes of which the third is broken, only those of platforms 0 and 1 are kept. A
    // missing list leaves the recording empty, and the level's bot then throws only random swipes.
    if (auto swipes = entry.find("swipeValues"); swipes != entry.end() && swipes->is_array())
      for (size_t p = 0; p < swipes->size(); ++p) {
        if (auto s = SwipeFromJson((*swipes)[p])) {
          bot.swipeValues.push_back(*s);
        } else {
          // The platforms after a broken entry would take the wrong throws: keep none of them.
          engine::Log::Error("[BotsData] level " + std::to_string(level) + " platform " + std::to_string(p) +
                             ": broken swipe, the recording stops before it");
          break;
        }
      }
    const int sound = entry.value("sound", 0);
    // The range is checked before the cast, so a number below 0 or above QG becomes Light instead
    // of an enum value without a name. A missing number reads as 0.
    bot.sound = sound >= 0 && sound <= static_cast<int>(WeaponsSound::QG) ? static_cast<WeaponsSound>(sound)
                                                                           : WeaponsSound::Light;
    bot.haveKnivesActions = entry.value("haveKnivesActions", false);
    data.botsData.push_back(std::move(bot));
  }
  return data;
}

// Walks levels and swipes in list order, so FromJson puts each back at the same index.
engine::Json BotsData::ToJson() const {
  engine::Json list = engine::Json::array();
  for (const BotData& bot : botsData) {
    engine::Json swipes = engine::Json::array();
    for (const SwipeValues& s : bot.swipeValues) {
      engine::Json force = engine::Json::object();
      force["x"] = Number(s.force.x);
      force["y"] = Number(s.force.y);
      force["z"] = Number(s.force.z);
      engine::Json swipe = engine::Json::object();
      swipe["force"] = std::move(force);
      swipe["direction"] = s.direction;
      swipe["distance"] = Number(s.distance);
      swipes.push_back(std::move(swipe));
    }
    engine::Json entry = engine::Json::object();
    entry["swipeValues"] = std::move(swipes);
    entry["sound"] = static_cast<int>(bot.sound);
    entry["haveKnivesActions"] = bot.haveKnivesActions;
    list.push_back(std::move(entry));
  }
  engine::Json j = engine::Json::object();
  j["botsData"] = std::move(list);
  return j;
}

std::string BotsData::ToText() const { return engine::ToPrettyJson(ToJson()) + "\n"; }

// A missing file is not fatal: the empty result has no level, so BotsManager::LevelData returns
// null for each one.
BotsData BotsData::Load(const std::string& assetPath) {
  auto j = engine::Resources::LoadJson(assetPath);
  if (!j) {
    engine::Log::Error("[BotsData] " + assetPath + " is missing: the opponent throws only misses");
    return {};
  }
  return FromJson(*j);
}

}  // namespace thunk
