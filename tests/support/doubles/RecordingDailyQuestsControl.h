#pragma once
// The daily quests of tests: count the draws and keep the quest id of every step.
#include <algorithm>
#include <vector>

#include "progression/DailyQuestsControl.h"

namespace test {

class RecordingDailyQuestsControl : public thunk::DailyQuestsControl {
 public:
  void SetQuests() override { ++setQuestsCalls; }
  int Steps(int id) const { return static_cast<int>(std::count(steps.begin(), steps.end(), id)); }
  int setQuestsCalls = 0;
  std::vector<int> steps;

 protected:
  void Step(int id) override { steps.push_back(id); }
};

}  // namespace test
