/*
 * Runs the opponent as a loop of timed tasks around one BotControl. SpawnBot picks the level's
 * weapon and BotActivate starts the first throw; BotThrust or BotFail then reports the outcome and
 * schedules the next. CheckDifficultyLevel settles whether a throw replays the recording before
 * its lag begins, and NextSwipe acts on that when the lag is over. curPlatform links the parts: it
 * selects the recorded swipe and is compared with the player's platform.
 */
#include "play/bots/BotsManager.h"

#include <algorithm>

#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "modes/fight/FightGeneration.h"
#include "modes/fight/FightPositionCounter.h"
#include "play/SoundController.h"
#include "play/bots/BotControl.h"
#include "play/weapons/IKnivesActions.h"

namespace thunk {

int BotsManager::Draws::Range(int a, int b) { return engine::Random::Main().Range(a, b); }
float BotsManager::Draws::Range(float a, float b) { return engine::Random::Main().Range(a, b); }

void BotsManager::Awake() {
  botsData = BotsData::Load();
  gameManager = ServiceProvider::GameManager();
  fightGeneration = ServiceProvider::FightGeneration();
  soundController = ServiceProvider::SoundController();
}

void BotsManager::ReportOnce(std::vector<bool>& reported, const std::string& text) const {
  // A negative level shares slot 0, and the list grows on demand: level 4 needs five flags. Each
  // kind of fault has its own list, so one does not silence another.
  const auto level = static_cast<size_t>(std::max(curLevel, 0));
  if (reported.size() <= level) reported.resize(level + 1, false);
  if (reported[level]) return;
  reported[level] = true;
  engine::Log::Error("[BotsManager] level " + std::to_string(curLevel) + ": " + text);
}

// The pointer leads into botsData, so it holds only while that list is left unchanged.
const BotData* BotsManager::LevelData() const {
  if (curLevel < 0 || curLevel >= static_cast<int>(botsData.botsData.size())) return nullptr;
  return &botsData.botsData[static_cast<size_t>(curLevel)];
}

WeaponsSound BotsManager::Sound() const {
  const BotData* data = LevelData();
  return data ? data->sound : WeaponsSound::Light;
}

void BotsManager::SpawnBot(engine::Transform* tr, int level) {
  // Must come first: it hides the previous weapon through curBotControl, which is cleared just
  // below.
  ResetBot();
  curLevel = level;
  curPlatform = 0;
  curBotControl = nullptr;
  curBotActions = nullptr;
  engine::GameObject* bot =
      level >= 0 && level < static_cast<int>(bots.size()) ? bots[static_cast<size_t>(level)].Get() : nullptr;
  if (!bot) {
    ReportOnce(noBotReported_, "no bot weapon, the level plays without an opponent");
    return;
  }
  const BotData* data = LevelData();
  if (!data || data->swipeValues.empty()) ReportOnce(noRecordingReported_, "no recording, the bot throws only misses");
  CheckDifficultyLevel();
  // Enabling moves the weapon to the origin, so it has to happen before SpawnAtPlatform gives it
  // its pose.
  bot->SetActive(true);
  if (data && data->haveKnivesActions) {
    // Takes the first component that implements the interface; when there is none, curBotActions
    // stays null and its callbacks are skipped.
    for (const auto& component : bot->Components())
      if (auto* actions = dynamic_cast<IKnivesActions*>(component.get())) {
        curBotActions = actions;
        break;
      }
    if (!curBotActions) ReportOnce(noPartReported_, "the bot weapon has no special part, it plays without one");
  }
  curBotControl = bot->GetComponent<BotControl>();
  if (curBotControl) curBotControl->SpawnAtPlatform(tr, 0);
}

void BotsManager::BotActivate() {
  if (curBotControl) StartThrowTask();
}

void BotsManager::ResetBot() {
  StopTask(throwTask_);
  StopTask(restartTask_);
  StopTask(stallTask_);
  if (curBotControl) {
    curBotControl->Restart();
    curBotControl->GetGameObject().SetActive(false);
  }
}

void BotsManager::CheckDifficultyLevel() {
  const int p = fightGeneration ? fightGeneration->GetLocalPlatformIndex() : 0;
  const int r = draws->Range(0, 100);
  const auto level = static_cast<float>(curLevel);
  // r runs from 0 to 99. With the player behind, a losingCurve value of 70 leaves 71 to 99, so 29
  // draws in 100 replay the recording. When level, a difficultyCurve value of 70 passes 0 to 69,
  // or 70 in 100. With the player ahead the recording is always chosen.
  if (p < curPlatform)
    isReadyToThrust = losingCurve.Evaluate(level) < static_cast<float>(r);
  else if (p == curPlatform)
    isReadyToThrust = difficultyCurve.Evaluate(level) > static_cast<float>(r);
  else
    isReadyToThrust = true;
}

SwipeValues BotsManager::NextSwipe() {
  const BotData* data = LevelData();
  if (isReadyToThrust && data && !data->swipeValues.empty()) {
    const int last = static_cast<int>(data->swipeValues.size()) - 1;
    lastSwipeRecorded = true;
    // Platforms beyond the recording reuse its last swipe: platform 5 with four swipes takes index
    // 3.
    return data->swipeValues[static_cast<size_t>(std::clamp(curPlatform, 0, last))];
  }
  lastSwipeRecorded = false;
  // Separate statements fix the order of the draws as x, y, distance. The ranges give 20 to 69, 30
  // to 79 and 15 to 29.
  const float x = static_cast<float>(draws->Range(20, 70));
  const float y = static_cast<float>(draws->Range(30, 80));
  const float distance = static_cast<float>(draws->Range(15, 30));
  return SwipeValues({x, y, 0}, -1, distance);
}

void BotsManager::StartThrowTask() {
  StopTask(throwTask_);
  throwTask_ = StartTask(ThrowTask());
}

engine::Task BotsManager::ThrowTask() {
  // The lag lies between kMinLag and the level's value on lagTimeCurve.
  co_await engine::WaitForSeconds(draws->Range(kMinLag, lagTimeCurve.Evaluate(static_cast<float>(curLevel))));
  if (!curBotControl) co_return;
  lastSwipe = NextSwipe();
  curBotControl->ThrowNow(lastSwipe.force, lastSwipe.direction, lastSwipe.distance);
  ++throwsCount;
  if (soundController) soundController->PlayKnifeSwipedSound(Sound());
  StopTask(stallTask_);
  // Watches for a throw that ends in neither a stick nor a loss; either report stops it, otherwise
  // it restarts the bot after kStallTime.
  stallTask_ = StartTask(StallGuard());
  if (curBotActions) {
    // The callback takes a reference and could change the value, so it gets a copy and lastSwipe
    // keeps what was thrown.
    float value = lastSwipe.force.y;
    curBotActions->OnKnifeSwiped(value);
  }
}

engine::Task BotsManager::StallGuard() {
  co_await engine::WaitForSeconds(kStallTime);
  Restart();
}

engine::Task BotsManager::RestartTask() {
  co_await engine::WaitForSeconds(kRestartTime);
  Restart();
}

void BotsManager::BotThrust(engine::Collider* thrustCollider, bool newThrust) {
  StopTask(stallTask_);
  ++sticksCount;
  lastThrustCollider = thrustCollider;
  if (soundController) soundController->PlayKnifeThrustedSound(Sound());
  if (newThrust) {
    const int range = fightGeneration ? fightGeneration->GetBotThrustedPlatformRange(thrustCollider, curPlatform) : 0;
    const BotData* data = LevelData();
    const int last = data ? static_cast<int>(data->swipeValues.size()) - 1 : 0;
    // Stays within the recording: from platform 3 with a range of 2 and five swipes, 5 is cut to
    // 4. The position counter below still gets the full range of 2.
    curPlatform = std::clamp(curPlatform + range, 0, std::max(last, 0));
    if (FightPositionCounter* counter = fightPositionCounter.Get()) counter->SetEnemyCounter(range);
  }
  if (fightGeneration && thrustCollider && thrustCollider == fightGeneration->GetFinalObjectCollider()) {
    fightGeneration->LoseRound();
    // The round is over, so no further throw is scheduled.
    return;
  }
  // Runs after curPlatform has moved, so the player is compared with the platform the bot now
  // stands on.
  CheckDifficultyLevel();
  StartThrowTask();
  if (curBotActions) curBotActions->OnKnifeThrusted(engine::Vector3::Zero(), newThrust);
}

void BotsManager::BotFail() {
  // Without this the stall guard could restart the bot a second time, during its next throw.
  StopTask(stallTask_);
  ++failsCount;
  if (soundController) soundController->PlayKnifeFailSound(Sound(), false);
  StopTask(restartTask_);
  restartTask_ = StartTask(RestartTask());
  if (curBotActions) curBotActions->OnGameOver(nullptr);
}

void BotsManager::Restart() {
  CheckDifficultyLevel();
  if (curBotControl) curBotControl->Restart();
  StartThrowTask();
  if (curBotActions) curBotActions->OnRestart();
}

}  // namespace thunk
