#pragma once
// The achievement counters. Until the achievement table is in, the checks do nothing.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class AchivmentsControl : public engine::Component, public Singleton<AchivmentsControl> {
 public:
  // Checks the coin achievements against the earned-coins total.
  virtual void CheckMoney() {}
  // Checks the weapon-switch achievements after a Race step up.
  virtual void CheckSwitchWeapons() {}
  // Counts a shared record.
  virtual void ShareAchievement() {}
};

}  // namespace thunk
