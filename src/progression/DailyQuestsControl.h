#pragma once
// The daily quests. Until the quest table is in, the day has no quests, so a step counts
// nowhere.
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

  // One step of today's quest with each id; nothing for an id that is not among them.
  void ComboThrust() { Step(0); }
  void ComboGoldenRush() { Step(1); }
  void ComboTnt() { Step(2); }
  void ComboRecord() { Step(3); }
  void TargetThrust() { Step(13); }
  void TargetIdealThrust() { Step(14); }
  void TargetBox() { Step(15); }
  void TargetRecord() { Step(16); }

  std::vector<DailyQuest> CurrentDayQuests;

 protected:
  // Adds 1 to the progress of today's quests of this id.
  virtual void Step(int /*id*/) {}
};

}  // namespace thunk
