#pragma once
// The daily quests of tests: count the draws and keep the quest id and value of every step.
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
  std::vector<int> values;  // the value of each step

 protected:
  void Step(int id, int value) override {
    steps.push_back(id);
    values.push_back(value);
  }
};

}  // namespace test
