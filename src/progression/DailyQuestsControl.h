#pragma once
// The daily quests. Until the quest table is in, the day has no quests.
#include <vector>

#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

struct DailyQuest {
  int id = 0;
  bool rewarded = false;
};

class DailyQuestsControl : public engine::Component, public Singleton<DailyQuestsControl> {
 public:
  // Keeps the saved quests while their reset time is ahead, else draws the day's quests.
  virtual void SetQuests() {}
  std::vector<DailyQuest> CurrentDayQuests;
};

}  // namespace thunk
