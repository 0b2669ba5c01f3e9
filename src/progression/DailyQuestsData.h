#pragma once
// The daily-quest catalogue "DailyQuests/DailyQuestsData": the quests a day is drawn from and
// the number of quests of a day. The entries are the quest objects of the run: the day's list
// points at them, so progress and flags live here. An entry that cannot be read is left out
// with its reason logged; a catalogue that cannot be read at all is empty.
#include <string>
#include <vector>

#include "core/types/GameMode.h"
#include "engine/json/JsonFwd.h"

namespace thunk {

struct DailyQuest {
  std::string name;         // label of the entry; not read by the game
  int id = -1;              // 0 to 54: which report advances it
  std::string description;  // text key; the text holds "{0}" for count
  int reward = 0;           // coins
  int count = 0;            // target value (quest 42: also its window's length)
  std::string image;        // icon name of the card's picture
  GameMode mode = GameMode::None;
  // Run-time state.
  int progress = 0;
  bool completed = false;
  bool rewarded = false;

  void ResetProgress() {
    progress = 0;
    completed = false;
    rewarded = false;
  }
};

class DailyQuestsData {
 public:
  static constexpr int kLastId = 54;
  static constexpr const char* kPath = "DailyQuests/DailyQuestsData";

  // Loads the asset by its resource path (errors logged; empty on failure).
  static DailyQuestsData Load();
  // Reads a catalogue text; entries with a fault are skipped and their reasons logged.
  static DailyQuestsData FromJson(const engine::Json& json);

  DailyQuest& Item(int index) { return list[static_cast<size_t>(index)]; }
  const DailyQuest& Item(int index) const { return list[static_cast<size_t>(index)]; }
  int Length() const { return static_cast<int>(list.size()); }
  int DailyQuestsCount() const { return dailyQuestsCount; }

  std::vector<DailyQuest> list;
  int dailyQuestsCount = 3;
};

}  // namespace thunk
