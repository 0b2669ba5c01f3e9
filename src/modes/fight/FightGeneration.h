#pragma once
// The Fight mode's levels: each a start, a container of platforms rising to the right in
// climbing order (its first child is the start) and a goal. It builds the current level,
// counts the platforms the player's and the opponent's sticks pass, runs the round's start
// countdown that lets the opponent throw, and notes the round's result. The result windows
// and rewards come later; for now a won or lost round is only recorded.
#include <vector>

#include "modes/ModeGeneration.h"

namespace engine {
class Transform;
}  // namespace engine

namespace thunk {

class BotsManager;

class FightGeneration : public ModeGeneration {
 public:
  struct FightLevel {
    engine::Ref<engine::GameObject> level;        // its first child holds the platforms
    engine::Ref<engine::GameObject> startObject;  // the container's first child
    engine::Ref<engine::Collider> finalObjectCollider;
  };

  static constexpr float kStartCountdown = 2;

  void Awake() override;
  // Fight builds no pools.
  void PrepareGenerator() override {}
  void ResetGenerator() override;
  void GenerateStart() override;
  // The same level again, from its start.
  void RespawnAtLastPlatform() override { BuildLevel(); }

  // The round's start countdown; the running one is kept in fightTimer.
  engine::Task FightModeTimer();
  void FightModeStartTimer();
  // The continue offer's yes button: goes on with the lost round.
  void ButtonContinueYes() { ++continues; }
  // The player's landing; ignored outside Fight and on the same platform.
  void SetFightThrustedPlatfom(engine::Collider* col, bool flag);
  int FightThrustRange() const { return thrustRange; }

  // How many platforms of the container after index i lead to T: the smallest k >= 1 with
  // child i + k == T, else every platform after i.
  int GetThrustPlatformRange(const engine::Transform* t, int i) const;
  int GetBotThrustedPlatformRange(engine::Collider* col, int platform) const;
  engine::Collider* GetFinalObjectCollider() const;
  int GetLocalPlatformIndex() const { return curPlatformIndex; }
  // The opponent stuck in the goal.
  void LoseRound();

  // The level index kept in the records; a stored index past the levels reads as 0.
  int Curlevel() const;
  void SetCurlevel(int value);
  const FightLevel* CurrentLevel() const;

  // Set in the scene.
  std::vector<FightLevel> levels;

  engine::Ref<BotsManager> botsManager;
  int curPlatformIndex = 0;
  engine::Transform* lastFightThrustedPlatform = nullptr;
  bool havedResult = false;
  engine::TaskHandle fightTimer;

  // Calls and results, for the dump and tests.
  int timersStarted = 0;
  int continues = 0;
  int loseRoundCalls = 0;
  int roundsLost = 0;
  int roundsWon = 0;

 private:
  void BuildLevel();
  void WinRound();
};

}  // namespace thunk
