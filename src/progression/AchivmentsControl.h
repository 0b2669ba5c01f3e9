#pragma once
// The achievement counters. Until the achievement table is in, the checks do nothing but
// the ownership half of the weapon check, which keeps the owned lists.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class AchivmentsControl : public engine::Component, public Singleton<AchivmentsControl> {
 public:
  // The Boom stage achievements, unlocked by the saved Boom level.
  static constexpr int kFirstBoomStage = 56;
  static constexpr int kLastBoomStage = 59;
  // Checks the coin achievements against the earned-coins total.
  virtual void CheckMoney() {}
  // Checks the weapon-switch achievements after a Race step up.
  virtual void CheckSwitchWeapons() {}
  // Counts a shared record.
  virtual void ShareAchievement() {}
  // Checks the drone achievements against the drones knocked down (already counted).
  virtual void CheckDroneKicked() {}
  // A stick after a drone was knocked down.
  virtual void CheckAfterKickDroneThrust() {}
  // Checks the Endless range achievement against the platforms one landing advanced.
  virtual void CheckEndlessThrustRange(int /*range*/) {}
  // Checks the golden-bag achievements against the bags collected.
  virtual void CheckGoldenBag() {}
  // Unlocks the Boom stage achievements whose target the saved Boom level has reached.
  virtual void CheckBoomStages();
  // A weapon number became owned: records it in the owned lists (once, never number 1) and
  // asks the modes manager for the modes the owned count now opens.
  virtual void CheckWeapon(int number);
  // The collection's pages were turned from the second last to the last.
  virtual void CheckAllCollectionsPages() {}
  // The rating and social-page achievements, granted when their page is opened.
  virtual void Rate() {}
  virtual void FaceBook() {}
  virtual void Twitter() {}
  virtual void Instagram() {}
  // Unlocks one achievement.
  virtual void SetAchievment(int /*index*/) {}
  // Unlocks every achievement in index order, with or without their notices (the developer
  // console).
  virtual void SetTestAhivments(bool /*showNotification*/) {}
};

}  // namespace thunk
