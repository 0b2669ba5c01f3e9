/*
 * Takes the achievement checks that play makes and notes each one instead of running it: no
 * override calls its base, so the base's own logic for these methods does not run. Plain checks
 * raise a counter, while calls with an argument or a page go into lists that keep their order.
 * Nothing here resets either.
 */
#pragma once
// The achievement counters of tests: count the checks.
#include <string>
#include <vector>

#include "progression/AchivmentsControl.h"

namespace test {

class RecordingAchivmentsControl : public thunk::AchivmentsControl {
 public:
  void CheckMoney() override { ++moneyChecks; }
  void CheckSwitchWeapons() override { ++switchWeaponsChecks; }
  void CheckDroneKicked() override { ++droneKickedChecks; }
  void CheckAfterKickDroneThrust() override { ++afterKickThrustChecks; }
  int droneKickedChecks = 0;
  int afterKickThrustChecks = 0;
  void CheckEndlessThrustRange(int range) override { endlessRanges.push_back(range); }
  void CheckGoldenBag() override { ++goldenBagChecks; }
  void CheckAllCollectionsPages() override { ++allPagesChecks; }
  // The four page methods share one list, so a test sees their order too: Rate() then Twitter()
  // leaves {"Rate", "Twitter"}.
  void Rate() override { pages.push_back("Rate"); }
  void FaceBook() override { pages.push_back("FaceBook"); }
  void Twitter() override { pages.push_back("Twitter"); }
  void Instagram() override { pages.push_back("Instagram"); }
  std::vector<std::string> pages;
  void SetTestAhivments(bool showNotification) override { testAchievements.push_back(showNotification); }
  std::vector<bool> testAchievements;  // the notice flag of each call
  int allPagesChecks = 0;
  int moneyChecks = 0;
  int switchWeaponsChecks = 0;
  std::vector<int> endlessRanges;
  int goldenBagChecks = 0;
};

}  // namespace test
