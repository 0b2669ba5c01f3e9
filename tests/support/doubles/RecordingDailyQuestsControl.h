#pragma once
// The daily quests of tests: count the draws and keep the quest id and value of every step.
#include <algorithm>
#include <string>
#include <utility>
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
  std::vector<std::pair<int, std::string>> weaponSteps;  // quest id and weapon name

 protected:
  void Step(int id, int value) override {
    steps.push_back(id);
    values.push_back(value);
  }
  void StepWeapon(int id, const std::string& name) override { weaponSteps.emplace_back(id, name); }
};

}  // namespace test
