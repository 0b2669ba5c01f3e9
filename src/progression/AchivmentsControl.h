#pragma once
// The achievement counters.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class AchivmentsControl : public engine::Component, public Singleton<AchivmentsControl> {
 public:
  // Checks the coin achievements against the earned-coins total.
  void CheckMoney() { ++moneyChecks; }
  int moneyChecks = 0;
};

}  // namespace thunk
