/*
 * Builds the current Fight level and tracks the player's way along its platforms. BuildLevel
 * clears the round's state, shows the level and announces the start object to listeners and to the
 * bot. Landings then reach SetFightThrustedPlatfom, which advances curPlatformIndex and calls
 * WinRound at the goal. The countdown task is what activates the bot, and ResetGenerator stops the
 * tasks and hides the scene objects. The level index lives in the player records and is read
 * through Curlevel.
 */
#include "modes/fight/FightGeneration.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU4.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "play/SoundController.h"
#include "play/bots/BotsManager.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

void FightGeneration::Awake() { botsManager = ServiceProvider::BotsManager(); }

// Also returns 0 when there are no levels, without a warning, so a caller must check for an empty
// list before indexing, as CurrentLevel does.
int FightGeneration::Curlevel() const {
  GameManager* gm = ServiceProvider::GameManager();
  const int stored = gm ? gm->DataU4().fightLevel : 0;
  if (stored >= 0 && stored < static_cast<int>(levels.size())) return stored;
  if (!badLevelReported_ && !levels.empty()) {
    badLevelReported_ = true;
    engine::Log::Warning("[FightGeneration] saved fightLevel " + std::to_string(stored) + " is outside the " +
                         std::to_string(levels.size()) + " levels: level 0 is played");
  }
  return 0;
}

void FightGeneration::SetCurlevel(int value) {
  GameManager* gm = ServiceProvider::GameManager();
  if (!gm) return;
  // One past the end wraps round: with 8 levels, 8 is stored as 0. Other values are stored as
  // given, and Curlevel replaces one outside the range when it is read.
  gm->DataU4().fightLevel = value == static_cast<int>(levels.size()) ? 0 : value;
}

const FightGeneration::FightLevel* FightGeneration::CurrentLevel() const {
  if (levels.empty()) return nullptr;
  return &levels[static_cast<size_t>(Curlevel())];
}

void FightGeneration::ResetGenerator() {
  ModeGeneration::ResetGenerator();
  if (engine::GameObject* root = fightRootGo.Get()) root->SetActive(false);
  if (BotsManager* bots = botsManager.Get()) bots->ResetBot();
  if (engine::GameObject* light = fightLight.Get()) light->SetActive(false);
  if (engine::GameObject* effect = winParticlesGo.Get()) effect->SetActive(false);
  StopTask(continueTimer);
  StopTask(resultTask);
  StopTask(fightTimer);
  // Every level is hidden, because the stored index may no longer name the one on show.
  for (const FightLevel& l : levels)
    if (engine::GameObject* object = l.level.Get()) object->SetActive(false);
}

void FightGeneration::GenerateStart() {
  ++starts;
  if (engine::GameObject* root = fightRootGo.Get()) root->SetActive(true);
  BuildLevel();
  if (engine::GameObject* light = fightLight.Get()) light->SetActive(true);
}

void FightGeneration::SetAmbientColor() { engine::RenderSettings::Main().ambientLight = fightColor; }

void FightGeneration::FirstGeneration(engine::Transform* t) { EventManager::FirstGeneration(t); }

// Hides the level the stored index names at this moment, so it has to run before the index is
// changed.
void FightGeneration::HideLevel() {
  const FightLevel* l = CurrentLevel();
  if (engine::GameObject* object = l ? l->level.Get() : nullptr) object->SetActive(false);
}

// Starts the round from the first platform. If the level or its start object is missing, it
// returns with only the result task stopped and the rest of the round as it was.
void FightGeneration::BuildLevel() {
  StopTask(resultTask);
  const FightLevel* l = CurrentLevel();
  engine::GameObject* object = l ? l->level.Get() : nullptr;
  engine::GameObject* start = l ? l->startObject.Get() : nullptr;
  if (!object || !start) return;
  engine::Collider* goal = l->finalObjectCollider.Get();
  engine::Transform* effect = goal ? goal->GetTransform().GetChild(0) : nullptr;
  winParticlesGo = effect ? &effect->GetGameObject() : nullptr;
  if (effect) effect->GetGameObject().SetActive(false);
  curPlatformIndex = 0;
  havedResult = false;
  fightNextThrustRange = 0;
  thrustRange = 0;
  // Shows this level without hiding another; a different one on show must be hidden beforehand.
  object->SetActive(true);
  level = object;
  platforms.clear();
  if (object->GetTransform().ChildCount() > 0)
    for (engine::Transform* child : object->GetTransform().GetChild(0)->Children())
      platforms.emplace_back(&child->GetGameObject());
  spawn = 0;
  lastPlatform = 0;
  lastFightThrustedPlatform = &start->GetTransform();
  // Raised once the level is visible and the counters are cleared, so listeners see the new round
  // and not the last one.
  EventManager::FirstGeneration(&start->GetTransform());
  if (BotsManager* bots = botsManager.Get()) bots->SpawnBot(&start->GetTransform(), Curlevel());
}

void FightGeneration::FightModeStartTimer() {
  // An earlier countdown still running would activate the bot too soon.
  StopTask(fightTimer);
  fightTimer = StartTask(FightModeTimer());
}

// Stopping the task during the wait leaves the bot inactive and the theme unplayed.
engine::Task FightGeneration::FightModeTimer() {
  ++timersStarted;
  SoundManager::Play("timerFight");
  co_await engine::WaitForSeconds(kStartCountdown);
  if (BotsManager* bots = botsManager.Get()) bots->BotActivate();
  if (SoundController* sound = ServiceProvider::SoundController()) sound->PlayFightTheme(true, false);
}

// With 6 platforms and i = 2, child 4 gives 2. The search begins after i, so a platform at or
// before i counts as not found, like a null one, and gives 6 - 2 - 1 = 3. From the last platform,
// i = 5, the result is 0.
int FightGeneration::GetThrustPlatformRange(const engine::Transform* t, int i) const {
  const FightLevel* l = CurrentLevel();
  engine::GameObject* object = l ? l->level.Get() : nullptr;
  if (!object || object->GetTransform().ChildCount() == 0) return 0;
  const engine::Transform* container = object->GetTransform().GetChild(0);
  const int count = container->ChildCount();
  for (int k = 1; i + k < count; ++k)
    if (i + k >= 0 && container->GetChild(i + k) == t) return k;
  return std::max(count - i - 1, 0);
}

int FightGeneration::GetBotThrustedPlatformRange(engine::Collider* col, int platform) const {
  return GetThrustPlatformRange(col ? &col->GetTransform() : nullptr, platform);
}

engine::Collider* FightGeneration::GetFinalObjectCollider() const {
  const FightLevel* l = CurrentLevel();
  return l ? l->finalObjectCollider.Get() : nullptr;
}

void FightGeneration::SetFightThrustedPlatfom(engine::Collider* col, bool flag) {
  GameManager* gm = ServiceProvider::GameManager();
  if (!gm || gm->GetGeneratorMode() != GameMode::Fight || !flag || !col) return;
  // The goal is counted too, so its points and marks are the platforms it passed and not the
  // landing's before.
  engine::Transform* t = &col->GetTransform();
  // Measured from the old index, before it is advanced. With 6 platforms and the player at 3, a
  // goal outside the container gives 2 and moves the index to 5, the last platform.
  const int range = GetThrustPlatformRange(t, curPlatformIndex);
  lastFightThrustedPlatform = t;
  fightNextThrustRange = range;
  thrustRange = range;
  curPlatformIndex += range;
  // A range of 2 or more means at least one platform was passed over.
  if (range > 1)
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->FightRangeThrust();
  // Comes last, so the range and index already include the goal when the round is won.
  if (col == GetFinalObjectCollider()) WinRound();
}

}  // namespace thunk
