/*
 * Draws one variant per start from a pool and takes it back on reset. PrepareGenerator fills the
 * pool from the children of one container, GenerateStart moves a random one to the active list and
 * announces it, and ResetGenerator hides the scene and refills the pool. A reset belongs between
 * two starts: without it the earlier variant stays visible and SpawnPlatform goes on returning it.
 */
#include "modes/meditation/MediationGeneration.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderSettings.h"
#include "screens/FirstDateModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {

namespace {

// The last onboarding state that is always by day.
constexpr int kAlwaysDayState = first_date_gates::kGameOpenAbove;

void Show(engine::Transform* t, bool active) {
  if (t) t->GetGameObject().SetActive(active);
}

}  // namespace

void MediationGeneration::Awake() { gameManager_ = ServiceProvider::GameManager(); }

void MediationGeneration::PrepareGenerator() {
  ++prepares;
  if (!meditation) return;
  meditationPool.reserve(static_cast<size_t>(meditation->ChildCount()));
  activePool.reserve(static_cast<size_t>(meditation->ChildCount()));
  // Appends with no check for duplicates, so a second call would list each child twice.
  for (engine::Transform* child : meditation->Children()) meditationPool.push_back(child);
}

void MediationGeneration::ResetGenerator() {
  ++resets;
  if (mediationRootGo) mediationRootGo->SetActive(false);
  Show(meditation, false);
  for (engine::Transform* variant : meditationPool) Show(variant, false);
  for (engine::Transform* variant : activePool) {
    Show(variant, false);
    // A variant without this tag is hidden but leaves the rotation, as the active list is cleared
    // below.
    if (variant->GetGameObject().tag == "Meditation") meditationPool.push_back(variant);
  }
  activePool.clear();
  Show(meditationBg, false);
  Show(meditationLight, false);
}

void MediationGeneration::SetAmbientColor() { engine::RenderSettings::Main().ambientLight = meditationColor; }

void MediationGeneration::GenerateStart() {
  ++starts;
  lastPlatform = spawn;
  if (mediationRootGo) mediationRootGo->SetActive(true);
  Show(meditation, true);
  GenerateMeditation();
}

void MediationGeneration::SetDayOrNight(bool isNight) {
  night = isNight;
  Show(mediationDayStump, !isNight);
  Show(mediationDayPart, !isNight);
  Show(mediationFlare, !isNight);
  Show(mediationNightStump, isNight);
  Show(mediationNightPart, isNight);
}

void MediationGeneration::GenerateMeditation() {
  // Day, night, background and light are left untouched on this path.
  if (meditationPool.empty()) {
    // No variant left to draw: the layout's own spawn platform.
    if (engine::GameObject* platform = ModeGeneration::SpawnPlatform()) EventManager::FirstGeneration(&platform->GetTransform());
    return;
  }
  // The upper bound has to be exclusive for the index to be valid: 3 variants give 0, 1 or 2.
  engine::Transform* variant =
      meditationPool[static_cast<size_t>(draws->Range(0, static_cast<int>(meditationPool.size())))];
  FirstDateModule* onboarding = gameManager_ ? gameManager_->firstDateModule.Get() : nullptr;
  const bool pastOnboarding = onboarding && static_cast<int>(onboarding->State()) > kAlwaysDayState;
  // The second draw happens only past the onboarding, so an early start uses up one random number
  // and a later one two. A missing onboarding module also means day.
  SetDayOrNight(pastOnboarding && draws->Range(0, 2) == 1);
  if (night) ++nights;
  meditationPool.erase(std::find(meditationPool.begin(), meditationPool.end(), variant));
  activePool.push_back(variant);
  variant->GetGameObject().SetActive(true);
  // The drawn stump is the row's spawn platform while it is in use.
  if (spawn >= 0 && spawn < static_cast<int>(platforms.size())) platforms[static_cast<size_t>(spawn)] = &variant->GetGameObject();
  // Sent after the variant is active and listed, so a listener that asks for SpawnPlatform already
  // gets the new one.
  EventManager::FirstGeneration(variant);
  Show(meditationBg, true);
  Show(meditationLight, true);
}

engine::GameObject* MediationGeneration::SpawnPlatform() const {
  if (!activePool.empty()) return &activePool.front()->GetGameObject();
  return ModeGeneration::SpawnPlatform();
}

}  // namespace thunk
