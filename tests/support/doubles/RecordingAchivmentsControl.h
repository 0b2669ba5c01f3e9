#pragma once
// The achievement counters of tests: count the checks.
#include "progression/AchivmentsControl.h"

namespace test {

class RecordingAchivmentsControl : public thunk::AchivmentsControl {
 public:
  void CheckMoney() override { ++moneyChecks; }
  int moneyChecks = 0;
};

}  // namespace test
