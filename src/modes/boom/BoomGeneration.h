#pragma once
// The Boom mode's levels and rounds: reads the levels out of `levelsTr` once, builds and
// resets the current one, counts the attempts, waits for the level to come to rest, runs the
// TNT blast and decides the round; then the win, final, lose, game-over and free-rocket
// windows with their rewards and the ad pacing between levels and declined continues.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/tasks/Task.h"
#include "modes/ModeGeneration.h"

namespace engine {
class Animator;
class Button;
class Rigidbody;
class Text;
class Transform;
class UiImage;
}  // namespace engine

namespace thunk {


class GameManager;
class IBoomCrashedObjects;
class MachineGunControl;
class RocketsControl;
class UILevelCompletedControl;

// One direct child of a level and every body of its subtree.
struct BoomObject {
  engine::Transform* transform = nullptr;
  std::vector<engine::Rigidbody*> rigidbodys;
};

struct BoomLevelsData {
  std::vector<BoomObject> boomObjects;
  std::vector<IBoomCrashedObjects*> crashedObjects;
  engine::Transform* explosionTransform = nullptr;
  engine::GameObject* shadowPlaneGo = nullptr;
  engine::Animator* dynamiteAnimator = nullptr;
};

struct BoomInterstitialData {
  int skipContinueCountValue = 0;
  int skipAdsRewardCountValue = 0;
};

class BoomGeneration : public ModeGeneration {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Boom builds no pools.
  void PrepareGenerator() override {}
  void GenerateStart() override;
  void ResetGenerator() override;
  void SetAmbientColor() override;
  void RestartAfterLoss() override { CheckAttempts(); }
  // The weapon back at the start; the level stays as it is.
  void RespawnAtLastPlatform() override { FirstGeneration(SpawnTransform()); }
  engine::GameObject* SpawnPlatform() const override;

  // Reads the levels under levelsTr (at creation; again when the scene rebuilt them).
  void ParseLevels();
  void FirstGeneration(engine::Transform* tr);
  void CheckAttempts();
  void ContinueBoom();
  // A lost throw spent one attempt.
  void Attempted();
  // The TNT went off; once per level build.
  void Explosion();
  // 0 gives the default: 6 with the attempts upgrade, else 3.
  void SetAttempts(int count);
  void GenerateBoom();
  const std::vector<IBoomCrashedObjects*>& GetCurrentCrashedObjects() const;
  const std::vector<BoomObject>& GetCurrentBoomObjects() const;
  void BoomEffects();
  void WinRound();
  void LoseRound();
  void ButtonSkipResult();
  void DisableCurrentLevel();
  void DisableAllLevels();
  void ResetObjects(int level);

  // Saved level, 0-based; a value equal to the number of levels (or outside them) stores 0.
  int Curlevel() const;
  void SetCurlevel(int value);
  int LevelCount() const { return static_cast<int>(levels.size()); }

  // Result windows (their buttons).
  void ButtonNextRound(bool withAds);
  void ButtonNextRoundPlain() { ButtonNextRound(false); }
  void ButtonNextRoundAds() { ButtonNextRound(true); }
  void ButtonTakeReward();
  void ButtonContinueYesADS();
  void ButtonContinueYes();
  void ButtonContinueNo();
  void ButtonGameOverRestart();
  void ButtonGetFreeRocket();
  void SetFreeRocketWindow();
  void UpdateBoomInterstitialData();
  int GetRewardCount(bool ads) const;

  // Grants while a round runs.
  void AttemptsUpgradeGranted();
  void FullAttemptsGranted();
  void RocketsGranted();
  // The free rocket has blown up: with no attempt left, the wait for rest starts again, and the
  // loss it ends in skips the offer.
  void FreeRocketFlown();

  bool HavedResult() const { return havedResult; }
  bool AlreadyExploded() const { return alreadyExploded; }
  bool Waiting() const { return waitResultTask_.IsRunning(); }
  bool CountingDown() const { return countdownTask_.IsRunning(); }

  // --- set in the scene --------------------------------------------------------------------
  engine::Transform* levelsTr = nullptr;
  engine::Ref<engine::GameObject> boomRootGo;
  engine::Ref<engine::GameObject> boomLightGo;
  engine::Ref<engine::GameObject> spawnPlatformGo;
  engine::Ref<engine::GameObject> particlesGo;
  float explosionForce = 900;
  float explosionRadius = 30;
  float explosionUpwardsModifier = 1;
  engine::Color boomColor{0.55f, 0.5f, 0.42f, 1};
  engine::Ref<engine::GameObject> skipButtonGo;
  int calculateResultTimer = 4;
  int maxCalculateResultTimer = 9;
  UILevelCompletedControl* uiLevelCompletedControl = nullptr;
  RocketsControl* rocketsControl = nullptr;
  MachineGunControl* machineGunControl = nullptr;
  engine::Ref<engine::GameObject> winRoundWindow;
  engine::Ref<engine::GameObject> loseRoundWindow;
  engine::Ref<engine::GameObject> winBattleWindow;
  engine::Ref<engine::GameObject> gameOverWindow;
  engine::Ref<engine::GameObject> freeRocketWindowGo;
  engine::Ref<engine::GameObject> buttonYesAds;
  engine::Ref<engine::GameObject> buttonYes;
  engine::Text* rewardCount = nullptr;
  engine::Text* adsRewardCount = nullptr;
  engine::Button* nextRoundAdsButton = nullptr;
  engine::Ref<engine::GameObject> nextRoundButtonParticlesGo;
  engine::Text* gameOverTimer = nullptr;
  engine::UiImage* cooldownImage = nullptr;
  int cooldownTimer = 5;
  int coinsRewardAmount = 500;
  int freeRocketLevel = 4;
  int freeRocketAfterAttempts = 2;

  // --- the run -----------------------------------------------------------------------------
  std::vector<engine::GameObject*> levels;
  std::vector<BoomLevelsData> boomLevelsData;
  BoomInterstitialData boomInterstitialData;
  bool selected = false;
  bool alreadyLosed = false;
  bool needSetRecordNotify = false;
  bool needSetFirstDateState = false;
  int curLevelAttempts = 0;
  int skipContinueCount = 0;
  int skipAdsRewardCount = 0;
  std::optional<int> soundLinkSalut;

  // How often the front and the windows called in, for the dump and tests.
  int continues = 0;
  int resultWaits = 0;

 private:
  engine::Transform* SpawnTransform() const;
  void StartWaitResult();
  void StopWaitResult();
  engine::Task WaitResult();
  engine::Task WaitExplosion();
  engine::Task CalculateResult();
  engine::Task Countdown();
  void BlowUp();
  bool AllAsleep() const;
  void OpenWindow(engine::GameObject* window);
  void CloseWindow(engine::GameObject* window);
  // Shown and not on its way out.
  bool Open(const engine::GameObject* window) const;
  bool Shown(const engine::Ref<engine::GameObject>& window) const;
  void HideWindow(engine::GameObject* window);
  void NextRound();
  void WinBattle();
  void Continue();
  void ResetStats();
  void StopSalute();
  void ShowInterstitial(const char* placement);
  void ApplyExplosion(engine::Vector3 centre);

  GameManager* gameManager = nullptr;
  engine::TaskHandle calculateResultTask_;
  engine::TaskHandle countdownTask_;
  engine::TaskHandle waitResultTask_;
  engine::TaskHandle waitExplosionTask_;
  bool alreadyExploded = false;
  bool havedResult = false;
  bool freeRocketFlown_ = false;
  // The window whose button was already pressed this time it is shown: the first choice wins.
  engine::GameObject* choiceMade_ = nullptr;
  // Windows playing their exit animation.
  std::vector<engine::GameObject*> closing_;
  // The level the shown win window is for, so a late second press cannot skip one.
  int winWindowLevel_ = -1;
  static const std::vector<IBoomCrashedObjects*> kNoCrashed;
  static const std::vector<BoomObject> kNoObjects;
};

}  // namespace thunk
