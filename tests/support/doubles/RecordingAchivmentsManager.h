#pragma once
// The achievement screen of tests: counts the loads of the achievement states, answers the
// targets a test sets and keeps the unlocks in order.
#include <map>
#include <vector>

#include "progression/AchivmentsManager.h"

namespace test {

class RecordingAchivmentsManager : public thunk::AchivmentsManager {
 public:
  void LoadAchivmentsData() override { ++loads; }
  int loads = 0;
  std::optional<int> Target(int index) const override {
    const auto it = targets.find(index);
    return it == targets.end() ? std::nullopt : std::optional<int>(it->second);
  }
  void NewAchivment(int index, bool /*showNotification*/) override { unlocked.push_back(index); }
  std::map<int, int> targets;
  std::vector<int> unlocked;
};

}  // namespace test
