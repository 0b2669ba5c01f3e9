/*
 * Switches the level root on and off and tracks the index of the last platform reached.
 * GenerateStart sets that index to the spawn platform, and CountPlatforms measures each new
 * platform against it, so GenerateStart has to run before counting begins.
 */
#include "modes/ModeGeneration.h"

#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"

namespace thunk {

void ModeGeneration::ResetGenerator() {
  ++resets;
  if (engine::GameObject* root = level.Get()) root->SetActive(false);
}

void ModeGeneration::SetAmbientColor() { engine::RenderSettings::Main().ambientLight = ambientColor; }

void ModeGeneration::GenerateStart() {
  ++starts;
  lastPlatform = spawn;
  // The root is activated before the event fires, so listeners find the level switched on.
  if (engine::GameObject* root = level.Get()) root->SetActive(true);
  if (engine::GameObject* platform = SpawnPlatform()) EventManager::FirstGeneration(&platform->GetTransform());
}

engine::GameObject* ModeGeneration::SpawnPlatform() const {
  return spawn >= 0 && spawn < static_cast<int>(platforms.size()) ? platforms[static_cast<size_t>(spawn)].Get() : nullptr;
}

int ModeGeneration::PlatformIndex(const engine::Collider* col) const {
  if (!col) return -1;
  const engine::GameObject* object = &col->GetGameObject();
  for (size_t i = 0; i < platforms.size(); ++i)
    if (platforms[i].Get() == object) return static_cast<int>(i);
  return -1;
}

void ModeGeneration::CountPlatforms(const engine::Collider* col, bool newPlatform) {
  if (!newPlatform) return;
  const int index = PlatformIndex(col);
  // Going from platform 2 to 5 gives 3, and going back gives 0.
  thrustRange = index > lastPlatform ? index - lastPlatform : 0;
  // Going back lowers lastPlatform too; a collider that is no platform leaves it unchanged.
  if (index >= 0) lastPlatform = index;
}

}  // namespace thunk
