#pragma once
// The rules of play: the current weapon, scores and per-mode counters. For now it runs the
// least of a run's life cycle that a throw needs: start of play builds the level and puts
// the weapon on its spawn platform, a stick or a target hit moves the adaptive difficulty
// up, a loss moves it down and restarts 0.5 s later, a weapon that comes to rest without
// either is a loss, and restart, weapon change and mode switch put the weapon back. Scoring
// by mode, the golden rush, revive and the mode read-outs fill in the rest.
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "core/types/GameMode.h"
#include "core/types/WeaponClasses.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;
class KnifeControl;
class PointsControl;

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

  // The Trees revive: fires onKnifeRevive.
  void ReviveReward();
  // Stops the stuck-throw guard.
  void StopAntiBugRestart();
  void StopAutoRestart();

  // The current weapon's parts (null before the first weapon is set).
  KnifeControl* GetCurrentKnifeControl() const { return curWeaponKnifecontrol; }
  engine::Rigidbody* GetCurrentKnifeRig() const { return curWeaponRig; }
  float GetKnifePositionX() const;
  float GetKnifePositionY() const;
  float GetKnifeVelocityY() const;
  int GetKnifeCoinsMultiplier() const { return coinsMultiplier; }
  int GetKnifeWeightDamage() const { return weightDamage; }

  // The shown counter and the real one (points still flying included).
  int CurrentNumberStat = 0;
  int ActualCurrentNumberStat = 0;
  // Filled bars of the Meditation combo.
  int ComboBars = 0;
  // The Meditation golden rush is on (the sound controller layers its sounds then).
  bool InZenCombo = false;
  // Boom attempts left.
  int BoomAttempt = 0;
  int knifeTurn = 0;
  bool afterRestartKnifeSwiped = false;
  int lastCurrentNumberStat = 0;

  // The current weapon (replaced by ChangeWeapon).
  engine::Transform* curWeapon = nullptr;
  engine::Rigidbody* curWeaponRig = nullptr;
  KnifeControl* curWeaponKnifecontrol = nullptr;
  int curWeaponId = 0;
  int coinsMultiplier = 1;
  int weightDamage = 1;

  // The flying points, set in the scene.
  engine::Ref<PointsControl> pointsControl;

  // How often play was started (GameStart calls), for the dump and tests.
  int gameStarts = 0;

 private:
  // Makes entry index of the weapon list current (the first weapon when that entry is not a
  // weapon); false when there is none at all.
  bool TakeWeapon(int index);
  void StartAntiBugRestart();
  engine::Task AntiBugRestart();
  engine::Task AutoRestart();

  GameManager* gameManager_ = nullptr;
  engine::TaskHandle antiBugTask_;
  engine::TaskHandle autoRestartTask_;
};

}  // namespace thunk
