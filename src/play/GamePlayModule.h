#pragma once
// The rules of play: the current weapon, the run's score counters and the per-mode
// counters. It answers the play events of the bus: start of play, swipe, stick, target hit,
// loss, restart, weapon change, mode switch, menu. A run's life cycle and its timers live in
// GamePlayModule.cpp, the scoring by mode in GamePlayModuleScoring.cpp, the Meditation combo
// and the golden rush in GamePlayModuleCombo.cpp. What differs by mode comes from the mode
// table (ModeTable), whose rows name the per-mode steps below.
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"
#include "play/PoinsType.h"
#include "core/types/WeaponClasses.h"

namespace engine {
class Collider;
class GameObject;
class Material;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace thunk {

class FirstDateModule;

class GameManager;
class GoldenRushControl;
class KnifeControl;
class PointsControl;
class ZenComboCounterBarControl;
class FightPositionCounter;
class EndlessPrizeCounterControl;
class RaceSaveKnifeControl;
class RacLivesCounterControl;
class TargetChestCounterControl;
class BoomAttemptCounter;

class GamePlayModule : public engine::Component {
 public:
  void Awake() override;

  // Event handlers the game manager subscribes at its creation.
  void GameStart();
  void SetWeapon();
  void GameOver();
  void Restart();
  void Menu();
  void TurnKnife();
  void ChangeWeapon(int index, CoinsRatio ratio, Weight weight);
  void PrepareWeapon(engine::Transform* spawn);
  void SwitchMode(GameMode mode);
  void KnifeTarget(int& points);
  void KnifeThrusted(engine::Vector3 position, bool newPlatform);
  void CalcTargetStats();
  void OnKnifeSwiped(float& force);

  // The Trees revive after its rewarded video: the weapon back on its last stick pose.
  void ReviveReward();
  void ResetStats(bool resetCurrentNumberStat);
  // Books the current mode's best; SetStats shows it.
  void SaveStats();
  void SetStats(bool anim);
  // The current mode's best number as the read-out shows it.
  int BestNumber() const;
  void SetModeParams();

  // Race ladder.
  int RaceWeaponIndex() const;
  void SetRaceWeaponIndex(int value);
  int RaceLives() const;
  void SetRaceLives(int value);
  void SetLives() { SetRaceLives(3); }
  int GetRaceWeaponSaveCost() const;
  // Buys the checkpoint at the current weapon; false when the balance refuses the price.
  bool SaveRaceWeaponIndex();

  // Boom: a breakable object broke; a zero position means at the weapon.
  void BoomSpawnPoints(int points, engine::Vector3 position);

  // Meditation combo and golden rush.
  void SetGoldenRushImmediately();
  void CheckComboBars();
  void CheckNeedStopGoldenRush();
  void AutoSetPoints();
  void CheckWeaponMaterial();

  // Counters with side effects: the setters show the value on its read-out or widget.
  void SetCurrentNumberStat(int value);
  int TargetAttempt() const { return targetAttempt; }
  void SetTargetAttempt(int value);
  void SetBoomAttempt(int value);
  void SetComboBars(int value);

  // Shows points at a place through the flying points: counted at once in
  // ActualCurrentNumberStat and on arrival in the shown counter (at once when the scene has
  // no flying points). A flip's points start at position, turned by the weapon's spin.
  void ShowPoints(int points, PoinsType type, engine::Vector3 position);

  // Task stops; only the anti-stuck watch's is called from outside.
  void StopAntiBugRestart();
  void StopAutoRestart();
  void StopRaceChangeWeapon();
  void StopBoomContinue();
  void StopTargetContinue();
  void StopSetPoints();
  void StopGoldenRush();
  bool IsAutoRestartPending() const;
  bool IsBoomContinuePending() const;
  bool IsRaceChangePending() const;
  bool IsBankingPending() const;

  // The current weapon's parts (null before the first weapon is set).
  KnifeControl* GetCurrentKnifeControl() const { return curWeaponKnifecontrol; }
  engine::Rigidbody* GetCurrentKnifeRig() const { return curWeaponRig; }
  float GetKnifePositionX() const;
  float GetKnifePositionY() const;
  float GetKnifeVelocityY() const;
  int GetKnifeCoinsMultiplier() const { return coinsMultiplier; }
  int GetKnifeWeightDamage() const { return weightDamage; }

  // Per-mode steps the mode table names.
  void RestartTrees();
  void RestartTarget();
  void RestartRace();
  void RestartBoom();
  void SpawnedFight();
  void ThrustedEndless(engine::Vector3 position, bool newPlatform);
  void ThrustedMeditation(engine::Vector3 position, bool newPlatform);
  void ThrustedTrees(engine::Vector3 position, bool newPlatform);
  void ThrustedRace(engine::Vector3 position, bool newPlatform);
  void ThrustedFight(engine::Vector3 position, bool newPlatform);
  void ThrustedBoom(engine::Vector3 position, bool newPlatform);
  void LostEndless();
  void LostMeditation();
  void LostTrees();
  void LostTarget();
  void LostRace();
  void LostBoom();
  void SaveStatsMeditation();
  void SaveStatsTrees();
  void SaveStatsTarget();
  void SaveStatsRace();
  void ShowBestAnimated();
  void ShowBest();
  void TargetHit(int points);
  // Trees height of a stick at y: y rounded, divided by the whole ratio.
  int TreesHeight(float y) const;
  // Points of one Meditation stick or flip.
  int ComboPoints() const;

  // --- set in the scene ---------------------------------------------------------------
  engine::Ref<ZenComboCounterBarControl> zenComboCounterBarControl;
  engine::Ref<FightPositionCounter> fightPositionCounter;
  engine::Ref<EndlessPrizeCounterControl> endlessPrizeCounterControl;
  engine::Ref<RaceSaveKnifeControl> raceSaveKnifeControl;
  engine::Ref<RacLivesCounterControl> racLivesCounterControl;
  engine::Ref<TargetChestCounterControl> targetChestCounterControl;
  engine::Ref<BoomAttemptCounter> boomAttemptCounter;
  engine::Ref<GoldenRushControl> goldenRushControl;
  std::shared_ptr<engine::Material> goldMaterial;
  // The current weapon's own material, taken with the weapon.
  std::shared_ptr<engine::Material> standartMaterial;
  int treesMaxRowReviveCount = 1;
  float coordToHeightRatio = 1;

  // --- the run ------------------------------------------------------------------------
  // The score the in-play counter shows.
  int CurrentNumberStat = 0;
  // Meditation combo bars, 0 to 8.
  int ComboBars = 0;
  // Boom attempts left.
  int BoomAttempt = 0;
  // The score including points still flying to the counter.
  int ActualCurrentNumberStat = 0;
  int lastCurrentNumberStat = 0;
  int sessionMaxHeight = 0;
  int comboRatio = 1;
  int knifeTurn = 0;
  int reviveCount = 0;
  int arcadeCombo = 0, treesCombo = 0, boomCombo = 0, comboCombo = 0;
  // The Meditation golden rush is on.
  bool InZenCombo = false;
  bool needStopGoldenRush = false;
  bool needEmitRaceDecreasePartices = false;
  bool afterRestartKnifeSwiped = false;
  bool needTakeScreenShot = false;
  bool takedPhoto = false;
  engine::Vector3 lastKnifePos;
  engine::Quaternion lastKnifeRot;

  // The current weapon (replaced by ChangeWeapon).
  engine::Transform* curWeapon = nullptr;
  engine::Rigidbody* curWeaponRig = nullptr;
  engine::Renderer* curWeaponRender = nullptr;
  KnifeControl* curWeaponKnifecontrol = nullptr;
  engine::GameObject* curGoldenRushParticlesGo = nullptr;
  int curWeaponId = 0;
  int coinsMultiplier = 1;
  int weightDamage = 1;

  // The flying points, set in the scene.
  engine::Ref<PointsControl> pointsControl;

  // How often play was started (GameStart calls), for the dump and tests.
  int gameStarts = 0;
  // Boom attempts spent by losses.
  // Meditation flips that scored in this run.
  int flipsCounted = 0;
  int boomAttemptsSpent = 0;

 private:
  // Makes entry index of the weapon list current (the first weapon when that entry is not a
  // weapon); false when there is none at all.
  bool TakeWeapon(int index);
  void SetCurWeaponMaterial(const std::shared_ptr<engine::Material>& material);
  void StopRunTasks();
  void StartAntiBugRestart();
  engine::Task AntiBugRestart();
  engine::Task AutoRestart();
  engine::Task RaceChangeWeapon();
  engine::Task BoomContinue();
  engine::Task TargetContinue();
  engine::Task SetPointsTask();
  // Pays the Meditation counter as coins and books its best.
  void BankCombo();
  // Leaving play, the mode or the weapon while the counter waits to be paid pays it at once.
  void BankPendingCombo();
  // Pays Meditation coins and steps their quest.
  void PayCombo(int coins);
  // The current weapon object's name (empty before the first weapon).
  const std::string& WeaponName() const;
  engine::Task GoldenRush();
  int OnboardingState() const;
  engine::Vector3 WeaponPosition(engine::Vector3 fallback) const;
  void NotifyNewRecord(int fromState);
  int ClubMultiplier() const;
  // The current mode's stick event to analytics.
  void SendStickEvent() const;
  // The onboarding, when the scene has one.
  FirstDateModule* Onboarding() const;

  GameManager* gameManager_ = nullptr;
  int targetAttempt = 0;
  engine::TaskHandle antiBugTask_;
  engine::TaskHandle autoRestartTask_;
  engine::TaskHandle raceChangeTask_;
  engine::TaskHandle boomContinueTask_;
  engine::TaskHandle targetContinueTask_;
  engine::TaskHandle setPointsTask_;
  engine::TaskHandle goldenRushTask_;
};

}  // namespace thunk
