#pragma once
// The achievement counters of tests: count the checks.
#include "progression/AchivmentsControl.h"

namespace test {

class RecordingAchivmentsControl : public thunk::AchivmentsControl {
 public:
  void CheckMoney() override { ++moneyChecks; }
  void CheckSwitchWeapons() override { ++switchWeaponsChecks; }
  int moneyChecks = 0;
  int switchWeaponsChecks = 0;
};

}  // namespace test
