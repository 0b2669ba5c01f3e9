#pragma once
// The daily quests. Until the quest table is in, the day has no quests, so a step counts
// nowhere.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

struct DailyQuest {
  int id = 0;
  bool rewarded = false;
};

class DailyQuestsControl : public engine::Component, public Singleton<DailyQuestsControl> {
 public:
  // Keeps the saved quests while their reset time is ahead, else draws the day's quests.
  virtual void SetQuests() {}
  // Lets a quest be rerolled without a video (the developer console).
  virtual void DisableSkipAds() {}

  // One step of today's quest with each id; nothing for an id that is not among them.
  void ComboThrust() { Step(0); }
  void ComboGoldenRush() { Step(1); }
  void ComboTnt() { Step(2); }
  void ComboRecord() { Step(3); }
  void TargetThrust() { Step(13); }
  void TargetIdealThrust() { Step(14); }
  void TargetBox() { Step(15); }
  void TargetRecord() { Step(16); }
  void ClimbRecord() { Step(12); }
  void RaceRecord() { Step(18); }
  void RaceSave() { Step(20); }
  // A stick on the Race TV platform; a Race scissors cut.
  void RaceLives() { Step(19); }
  void RaceScissors() { Step(47); }
  void FightPlatform() { Step(22); }
  // A Fight round won; a Fight coin taken by the player; a landing past more than one platform.
  void FightWin() { Step(23); }
  void FightCoins() { Step(24); }
  void FightRangeThrust() { Step(51); }
  void ComboDoubleThrust() { Step(32); }
  // Endless and Target steps: the golden bag, a landing on the TV, a helicopter knocked down,
  // a landing past more than one platform, the target's looping motion, the chest struck.
  void ArcadeGoldenBag() { Step(5); }
  void ArcadeThrustTV() { Step(7); }
  void ArcadeHelicopterKick() { Step(36); }
  void ArcadeRangeThrust() { Step(38); }
  void TargetAimMove() { Step(44); }
  void TargetChestKick() { Step(46); }
  // A collected Endless, Trees or Race coin; a hit on the jumping figure.
  void ArcadeCoins() { Step(6); }
  void ClimbCoins() { Step(9); }
  void RaceCoins() { Step(17); }
  void RaceMario() { Step(21); }
  // A drone knocked down; a drone chest opened.
  void ClimbDrone() { Step(10); }
  void ClimbBox() { Step(11); }
  void ClimbAttempts() { Step(40); }
  void TargetAxeThrust() { Step(43); }
  // Quests counted with a value: the platforms passed, a height, a height gained, sticks in a
  // row.
  void ArcadePlatform(int range) { Step(4, range); }
  void ClimbUp(int newHeight) { Step(8, newHeight); }
  void ArcadeComboThrust(int sticks) { Step(39, sticks); }
  void ClimbComboThrust(int sticks) { Step(41, sticks); }
  void ClimbThrowUp(int deltaHeight) { Step(42, deltaHeight); }
  void BoomComboThrust(int sticks) { Step(53, sticks); }
  void BoomGun() { Step(25); }
  void BoomRocket() { Step(26); }
  void BoomAmmo() { Step(27); }
  void BoomTnt() { Step(28); }
  void BoomBoard() { Step(29); }
  void BoomAttempts() { Step(52); }
  void ComboComboThrust(int sticks) { Step(54, sticks); }
  // Meditation coins paid at once.
  void ComboEarnCoins(int coins) { Step(33, coins); }
  // A weapon unlocked in the shop, for coins or by its last video.
  void ShopBuy() { Step(30); }
  // Quests that count each weapon name once a day.
  void ComboDifferentKnives(const std::string& name) { StepWeapon(34, name); }
  void TargetDifferentKnives(const std::string& name) { StepWeapon(45, name); }

  std::vector<DailyQuest> CurrentDayQuests;

 protected:
  // Advances today's quests of this id by one step, or by the operation's value.
  virtual void Step(int /*id*/, int /*value*/ = 1) {}
  // Advances today's quests of this id when the weapon name is new to them today.
  virtual void StepWeapon(int /*id*/, const std::string& /*name*/) {}
};

}  // namespace thunk
