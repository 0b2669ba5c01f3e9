#pragma once
// The Fight mode's levels: each a start, a container of platforms rising to the right in
// climbing order (its first child is the start) and a goal. It builds the current level,
// counts the platforms the player's and the opponent's sticks pass, runs the round's start
// countdown that lets the opponent throw, and settles the round: whoever sticks in the goal
// first takes it. A won round opens the won window (its buttons pay and build the next
// level), a lost one the lost window with a continue offer and its countdown, the last level
// the prize window. The level index is kept in the records.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "modes/ModeGeneration.h"

namespace engine {
class Button;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace thunk {

class BotsManager;

class FightGeneration : public ModeGeneration {
 public:
  struct FightLevel {
    engine::Ref<engine::GameObject> level;        // its first child holds the platforms
    engine::Ref<engine::GameObject> startObject;  // the container's first child
    engine::Ref<engine::Collider> finalObjectCollider;  // its first child is the win effect
  };

  static constexpr float kStartCountdown = 2;

  void Awake() override;
  // Fight builds no pools.
  void PrepareGenerator() override {}
  void ResetGenerator() override;
  void GenerateStart() override;
  void SetAmbientColor() override;
  // The same level again, from its start.
  void RespawnAtLastPlatform() override { BuildLevel(); }

  // The round's start countdown: "timerFight", then 2 s later the opponent throws.
  engine::Task FightModeTimer();
  void FightModeStartTimer();
  // The player's landing; ignored outside Fight and on the same platform.
  void SetFightThrustedPlatfom(engine::Collider* col, bool flag);
  int FightThrustRange() const { return fightNextThrustRange; }

  // How many platforms of the container after index i lead to T: the smallest k >= 1 with
  // child i + k == T, else every platform after i.
  int GetThrustPlatformRange(const engine::Transform* t, int i) const;
  int GetBotThrustedPlatformRange(engine::Collider* col, int platform) const;
  engine::Collider* GetFinalObjectCollider() const;
  int GetLocalPlatformIndex() const { return curPlatformIndex; }
  // The opponent stuck in the goal: the round is lost unless it has a result.
  void LoseRound();

  // Coins for the level just won: (level + 1) x 10, x 20 with a video, x 3 with the club.
  int GetRewardCount(bool withAds) const;

  // Buttons of the result windows. The first choice on a result is the one taken.
  void ButtonNextRound(bool withAds);
  void ButtonNextRoundPlain() { ButtonNextRound(false); }
  void ButtonNextRoundWithVideo() { ButtonNextRound(true); }
  void ButtonContinueYesADS();
  // The free continue (no ads), also GameManager.NoAdsPurchased: only while the lost window shows.
  void ButtonContinueYes();
  void ButtonContinueNo();
  void ButtonTakeReward();
  void ButtonTakeCoinsReward();
  void ButtonTakeKnifeReward();
  // Not called in play.
  void WinBattle() { OpenWindow(winBattleWindow.Get()); }
  void FirstGeneration(engine::Transform* t);
  void RespawnFight() {}
  void StopResultTask() { StopTask(resultTask); }
  void StopContinueTimer() { StopTask(continueTimer); }
  void StopFightTimer() { StopTask(fightTimer); }

  // The level index kept in the records; a stored index outside the levels reads as 0 (logged once).
  int Curlevel() const;
  void SetCurlevel(int value);
  const FightLevel* CurrentLevel() const;

  // Set in the scene.
  std::vector<FightLevel> levels;
  engine::Ref<engine::GameObject> fightRootGo;
  engine::Ref<engine::GameObject> fightLight;
  engine::Color fightColor{0.56f, 0.46f, 0.46f, 1};
  engine::Ref<engine::GameObject> winRoundWindow;
  engine::Ref<engine::GameObject> loseRoundWindow;
  engine::Ref<engine::GameObject> winBattleWindow;
  engine::Ref<engine::GameObject> buttonYes;
  engine::Ref<engine::GameObject> buttonYesAds;
  engine::Ref<engine::Text> roundText;
  engine::Ref<engine::Text> rewardCount;
  engine::Ref<engine::Text> adsRewardCount;
  engine::Ref<engine::Button> nextRoundAdsButton;
  engine::Ref<engine::GameObject> nextRoundButtonParticlesGo;
  engine::Ref<engine::Text> gameOverTimer;
  engine::Ref<engine::UiImage> cooldownImage;
  int cooldownTimer = 5;
  int coinsRewardAmount = 500;

  engine::Ref<BotsManager> botsManager;
  int curPlatformIndex = 0;
  int fightNextThrustRange = 0;
  engine::Transform* lastFightThrustedPlatform = nullptr;
  engine::Ref<engine::GameObject> winParticlesGo;
  bool havedResult = false;
  bool selected = false;
  engine::TaskHandle resultTask;
  engine::TaskHandle continueTimer;
  engine::TaskHandle fightTimer;

  // Calls and results, for the dump and tests.
  int timersStarted = 0;
  int continues = 0;
  int loseRoundCalls = 0;
  int roundsLost = 0;
  int roundsWon = 0;

 private:
  void BuildLevel();
  void HideLevel();
  void WinRound();
  engine::Task ResultTask();
  engine::Task ContinueTimer();
  void NextRound(int reward);
  void Continue();
  void OpenWindow(engine::GameObject* window);
  void CloseWindow(engine::GameObject* window);
  bool& Closing(const engine::GameObject* window);

  // A window that is playing its exit animation: a second close must not undim again.
  bool closingWinRound_ = false, closingLoseRound_ = false, closingWinBattle_ = false, closingNone_ = false;
  // The prize window's button was taken.
  bool prizeTaken_ = false;
  mutable bool badLevelReported_ = false;
};

}  // namespace thunk
