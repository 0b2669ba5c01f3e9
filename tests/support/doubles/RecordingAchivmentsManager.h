#pragma once
// The achievement screen of tests: counts the loads of the achievement states.
#include "progression/AchivmentsManager.h"

namespace test {

class RecordingAchivmentsManager : public thunk::AchivmentsManager {
 public:
  void LoadAchivmentsData() override { ++loads; }
  int loads = 0;
};

}  // namespace test
