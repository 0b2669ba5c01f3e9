#pragma once
// The rules of play: the current weapon, scores and per-mode counters. For now it only
// moves the game and the screen into play when play starts and keeps the two score
// counters; the run life cycle and scoring fill in the rest.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "play/GameMode.h"
#include "progression/WeaponClasses.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;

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

  // The shown counter and the real one (points still flying included).
  int CurrentNumberStat = 0;
  int ActualCurrentNumberStat = 0;
  // Filled bars of the Meditation combo.
  int ComboBars = 0;
  // The Meditation golden rush is on (the sound controller layers its sounds then).
  bool InZenCombo = false;

  // How often play was started (GameStart calls), for the dump and tests.
  int gameStarts = 0;

 private:
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
