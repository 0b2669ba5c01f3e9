#pragma once
// The Fight-mode opponent. Before every throw it decides, by the level's difficulty curves
// and whether the player is ahead, level or behind, between replaying the swipe recorded
// for the bot's platform and a random miss; a random lag precedes each throw. A stick in the
// level's goal loses the round for the player. FightGeneration spawns, activates and resets
// it; the bot's BotControl reports its sticks and losses here.
#include <vector>

#include "core/types/WeaponsSound.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "play/SwipeValues.h"
#include "play/bots/BotsData.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace thunk {

class BotControl;
class FightGeneration;
class FightPositionCounter;
class GameManager;
class IKnivesActions;
class SoundController;

class BotsManager : public engine::Component {
 public:
  // The random draws of the decisions, lags and misses; tests put their own in.
  class Draws {
   public:
    virtual ~Draws() = default;
    // Whole number from a to b - 1.
    virtual int Range(int a, int b);
    // Real number from a to b, both ends possible.
    virtual float Range(float a, float b);
  };

  static constexpr float kStallTime = 3;
  static constexpr float kRestartTime = 0.5f;
  static constexpr float kMinLag = 0.5f;

  void Awake() override;

  void SpawnBot(engine::Transform* tr, int level);
  // The round's countdown ran out: (re)start throwing.
  void BotActivate();
  // Stop every task; the bot goes back to its rest pose and is hidden.
  void ResetBot();
  void BotThrust(engine::Collider* thrustCollider, bool newThrust);
  void BotFail();
  void CheckDifficultyLevel();
  void Restart();

  // The swipe the next throw uses: the recording of the bot's platform when the decision
  // says so and there is one, else a miss.
  SwipeValues NextSwipe();
  // The level's recording, or null when the data has none for it.
  const BotData* LevelData() const;

  // Set in the scene.
  std::vector<engine::Ref<engine::GameObject>> bots;
  engine::AnimationCurve difficultyCurve;
  engine::AnimationCurve losingCurve;
  engine::AnimationCurve lagTimeCurve;
  engine::Ref<FightPositionCounter> fightPositionCounter;

  BotControl* curBotControl = nullptr;
  GameManager* gameManager = nullptr;
  FightGeneration* fightGeneration = nullptr;
  SoundController* soundController = nullptr;
  BotsData botsData;
  IKnivesActions* curBotActions = nullptr;
  int curLevel = 0;
  int curPlatform = 0;
  bool isReadyToThrust = false;
  Draws* draws = &defaultDraws_;

  // What the bot did, for the dump and tests.
  SwipeValues lastSwipe;
  bool lastSwipeRecorded = false;
  int throwsCount = 0;
  int sticksCount = 0;
  int failsCount = 0;
  engine::Ref<engine::Collider> lastThrustCollider;

 private:
  engine::Task ThrowTask();
  engine::Task RestartTask();
  engine::Task StallGuard();
  void StartThrowTask();
  WeaponsSound Sound() const;
  // Logs a fault of the level's data once per level.
  void ReportOnce(std::vector<bool>& reported, const std::string& text) const;

  Draws defaultDraws_;
  engine::TaskHandle throwTask_;
  engine::TaskHandle restartTask_;
  engine::TaskHandle stallTask_;
  mutable std::vector<bool> noBotReported_, noRecordingReported_, noPartReported_;
};

}  // namespace thunk
