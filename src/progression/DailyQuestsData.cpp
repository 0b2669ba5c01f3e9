/*
 * Turns the daily-quest asset into a checked in-memory catalogue. Load fetches the JSON by path
 * and hands it to FromJson, which reads the quest count and then walks the list. An entry is
 * tested in a fixed order (object, id, duplicate, numbers, mode, description), and the first
 * failed test logs one reason with the entry's index and moves on. One bad entry therefore costs
 * only itself, and whatever reaches the list has passed every test.
 */
#include "progression/DailyQuestsData.h"

#include <set>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {
namespace {

// The position of a name is the GameMode value that ReadMode casts it to, so the order must match
// the enum, and the loop bound of 9 must match the number of names.
constexpr const char* kModeNames[] = {"Endless", "Meditation", "Trees", "Target", "EndlessMultiPlayer",
                                      "Race",    "Fight",      "Boom",  "None"};

bool ReadMode(const engine::Json& value, GameMode& mode) {
  if (!value.is_string()) return false;
  for (int i = 0; i < 9; ++i)
    if (value.get<std::string>() == kModeNames[i]) {
      mode = static_cast<GameMode>(i);
      return true;
    }
  return false;
}

void Refuse(size_t index, const std::string& why) {
  engine::Log::Error("[DailyQuestsData] entry " + std::to_string(index) + " left out: " + why);
}

}  // namespace

DailyQuestsData DailyQuestsData::Load() {
  auto json = engine::Resources::LoadJson(kPath);
  if (!json) {
    engine::Log::Error(std::string("[DailyQuestsData] ") + kPath + " is missing or unreadable: no daily quests");
    return {};
  }
  return FromJson(*json);
}

DailyQuestsData DailyQuestsData::FromJson(const engine::Json& json) {
  DailyQuestsData data;
  if (!json.is_object()) {
    engine::Log::Error("[DailyQuestsData] the catalogue is not an object: no daily quests");
    return data;
  }
  const auto count = json.find("dailyQuestsCount");
  // The range is tested on the 64-bit value before it is narrowed to int. Otherwise 4294967299
  // could wrap to 3 and pass as a valid count.
  if (count != json.end() && count->is_number_integer() && count->get<int64_t>() >= 1 && count->get<int64_t>() <= 100)
    data.dailyQuestsCount = count->get<int>();
  else
    engine::Log::Error("[DailyQuestsData] dailyQuestsCount must be 1 to 100; 3 is used");

  const auto list = json.find("list");
  if (list == json.end() || !list->is_array()) {
    engine::Log::Error("[DailyQuestsData] the catalogue has no list: no daily quests");
    return data;
  }
  std::set<int> ids;
  for (size_t i = 0; i < list->size(); ++i) {
    const engine::Json& e = (*list)[i];
    if (!e.is_object()) {
      Refuse(i, "not an object");
      continue;
    }
    DailyQuest q;
    auto integer = [&e](const char* key, int& out, int low, int high) {
      auto it = e.find(key);
      if (it == e.end() || !it->is_number_integer() || it->get<int64_t>() < low || it->get<int64_t>() > high) return false;
      out = it->get<int>();
      return true;
    };
    if (!integer("id", q.id, 0, kLastId)) {
      Refuse(i, "id must be 0 to " + std::to_string(kLastId));
      continue;
    }
    // The id is claimed before the remaining checks, so an entry refused further down still blocks
    // a later one with the same id.
    if (!ids.insert(q.id).second) {
      Refuse(i, "id " + std::to_string(q.id) + " is already in the catalogue");
      continue;
    }
    if (!integer("count", q.count, 1, 1'000'000) || !integer("reward", q.reward, 0, 1'000'000)) {
      Refuse(i, "count must be 1 to 1000000 and reward 0 to 1000000");
      continue;
    }
    auto mode = e.find("mode");
    if (mode == e.end() || !ReadMode(*mode, q.mode)) {
      Refuse(i, "mode must name a game mode");
      continue;
    }
    auto text = [&e](const char* key) {
      auto it = e.find(key);
      return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // A missing or non-text key reads as an empty string. That is accepted for name and image,
    // while an empty description refuses the entry.
    q.name = text("name");
    q.description = text("description");
    q.image = text("image");
    if (q.description.empty()) {
      Refuse(i, "no description key");
      continue;
    }
    data.list.push_back(std::move(q));
  }
  return data;
}

}  // namespace thunk
