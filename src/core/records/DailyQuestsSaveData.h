#pragma once
// The stored quest day (key "dailyQuestsSaveData"): the next reset time, the day's quests and
// cards in card order, and whether the day's total reward was taken. updateDate holds local
// wall-clock ticks written as if they were UTC (the quests compare them as plain ticks).
#include <vector>

#include "core/records/CurrentDayQuestSavedData.h"
#include "core/records/DailyQuestCardSaveData.h"
#include "core/records/JsonDateTime.h"

namespace thunk {

struct DailyQuestsSaveData {
  JsonDateTime updateDate;
  std::vector<CurrentDayQuestSavedData> currentDayQuests;
  std::vector<DailyQuestCardSaveData> currentDayCards;
  bool totalRewardReceived = false;

  bool operator==(const DailyQuestsSaveData&) const = default;

  // Every stored member in declaration order.
  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("updateDate", s.updateDate);
    field("currentDayQuests", s.currentDayQuests);
    field("currentDayCards", s.currentDayCards);
    field("totalRewardReceived", s.totalRewardReceived);
  }
};

}  // namespace thunk
