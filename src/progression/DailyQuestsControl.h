#pragma once
// The daily quests: keeps the stored quest day while its reset time (06:00 on the device's
// clock) is ahead and draws a new one when it has passed, takes the reports of play (one
// operation per quest id, each with its kind of progress), completes quests, replaces a
// card's quest on a reroll and copies the day into the stored record.
//
// The day's list points at catalogue entries. A quest entering the day, by draw or by reroll,
// starts at 0, not completed, not rewarded. A catalogue with too few usable quests gives a
// shorter day (logged) and no reroll without a replacement: the draw never waits on luck.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/types/GameMode.h"
#include "engine/object/Component.h"
#include "engine/random/Random.h"
#include "progression/DailyQuestsData.h"

namespace thunk {

class DailyQuestNotifyControl;
class DailyQuestUIManager;
class GameManager;
struct DailyQuestsSaveData;

class DailyQuestsControl : public engine::Component, public Singleton<DailyQuestsControl> {
 public:
  void Awake() override;
  // Loads the catalogue and empties the lists (run at creation; tests run it again after
  // replacing the catalogue).
  void Init();

  // Keeps the saved quests while their reset time is ahead, else draws the day's quests.
  virtual void SetQuests();
  // Draws a new day now, whatever the stored reset time.
  void SetNewQuests();
  void LoadQuests();
  void SelectDailyQuests();
  void ResetCurrentDailyQuests();
  void UpdateCurrentDailyQuestsIds();
  bool CanUseModeQuest(GameMode mode) const;
  // Copies the day into the record; with saveNow also writes every player record.
  void SaveQuests(bool saveNow);
  // Whether a card's quest can be replaced: a card of the day with a usable quest not in it.
  bool CanSkipQuest(int card) const;
  // Replaces the quest of a card; false (nothing changes) when there is no replacement.
  bool SkipQuest(int card);
  void FinishQuests(DailyQuest& quest);
  bool CheckQuest(int id) const;
  const std::vector<DailyQuest*>& CurrentDayQuests() const { return currentDayQuests; }
  // The quest's text in the current language, "{0}" filled with its count.
  static std::string QuestText(const DailyQuest& quest);
  // The catalogue entry with this id, or an empty quest.
  DailyQuest GetQuestById(int id) const;
  void DisableSkipAds();
  // Counts the draws of the run: a reroll video that ends on another day replaces nothing.
  int DrawCount() const { return drawCount_; }
  // Empties the window of quest 42 (each reset of an attempt's statistics).
  void ResetTemporyData() { climbQuestTemporyData.clear(); }

  // One report of today's quest with each id; nothing for an id that is not among them.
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
  void RaceLives() { Step(19); }
  void RaceScissors() { Step(47); }
  void RaceBooth() { Step(48); }
  void RaceFan() { Step(49); }
  void FightPlatform() { Step(22); }
  void FightWin() { Step(23); }
  void FightCoins() { Step(24); }
  void FightModel() { Step(50); }
  void FightRangeThrust() { Step(51); }
  void ComboDoubleThrust() { Step(32); }
  void ArcadeGoldenBag() { Step(5); }
  void ArcadeThrustTV() { Step(7); }
  void ArcadeMovedStop() { Step(35); }
  void ArcadeHelicopterKick() { Step(36); }
  void ArcadeDeerThrust() { Step(37); }
  void ArcadeRangeThrust() { Step(38); }
  void TargetAimMove() { Step(44); }
  void TargetChestKick() { Step(46); }
  void ArcadeCoins() { Step(6); }
  void ClimbCoins() { Step(9); }
  void RaceCoins() { Step(17); }
  void RaceMario() { Step(21); }
  void ClimbDrone() { Step(10); }
  void ClimbBox() { Step(11); }
  void ClimbAttempts() { Step(40); }
  void TargetAxeThrust() { Step(43); }
  // Quests counted with a value: platforms passed, a height, a streak, a height gained.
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
  void ComboEarnCoins(int coins) { Step(33, coins); }
  void ShopBuy() { Step(30); }
  void AchievementGet() { Step(31); }
  // Quests that count each weapon name once a day.
  void ComboDifferentKnives(const std::string& name) { StepWeapon(34, name); }
  void TargetDifferentKnives(const std::string& name) { StepWeapon(45, name); }

  // How a quest id's progress grows.
  enum class Kind { Count, Add, Set, Distinct, Window };
  static Kind KindOf(int id);

  DailyQuestNotifyControl* dailyQuestNotifyControl = nullptr;
  DailyQuestUIManager* dailyQuestUIManager = nullptr;
  std::vector<DailyQuest*> currentDayQuests;
  std::vector<int> currentDailyQuestsIds;
  std::vector<int> climbQuestTemporyData;
  std::vector<std::string> comboQuestTemporyData;
  std::vector<std::string> targetQuestTemporyData;
  DailyQuestsData dailyQuestsData;
  GameManager* gameManager = nullptr;
  // The draws' source; tests seed it.
  engine::Random random{0x5eed'da17ULL};

 protected:
  // Applies one report to today's quest of this id by its kind.
  virtual void Step(int id, int value = 1);
  // A report of a weapon name to a distinct quest.
  virtual void StepWeapon(int id, const std::string& name);

 private:
  DailyQuestsSaveData* Record() const;
  DailyQuest* DayQuest(int id) const;
  void IncreaseQuest(int id, int amount);
  void IncreaseComboQuest(int id, int value);
  void ClimbThrowUpWindow(int value);
  // A usable catalogue entry not in the day, picked uniformly; null when there is none.
  DailyQuest* PickNew();
  void TrackQuest(int id, const char* result) const;

  int drawCount_ = 0;
};

}  // namespace thunk
