/*
 * Keeps the scene's targets in two lists, idle in targetPool and in use in activePool.
 * PrepareGenerator fills the first, GenerateStart moves one drawn target to the second and
 * announces its first child, and ResetGenerator hides the targets and moves the used one back. A
 * reset has to run between starts, since SpawnPlatform reads the front of activePool.
 */
#include "modes/target/TargetGeneration.h"

#include <algorithm>

#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace thunk {

void TargetGeneration::PrepareGenerator() {
  ++prepares;
  if (!target) return;
  targetPool.reserve(static_cast<size_t>(target->ChildCount()));
  activePool.reserve(static_cast<size_t>(target->ChildCount()));
  for (engine::Transform* child : target->Children()) targetPool.push_back(child);
}

void TargetGeneration::ResetGenerator() {
  ++resets;
  if (target) target->GetGameObject().SetActive(false);
  if (targetLight) targetLight->GetGameObject().SetActive(false);
  for (engine::Transform* t : targetPool) t->GetGameObject().SetActive(false);
  for (engine::Transform* t : activePool) {
    t->GetGameObject().SetActive(false);
    // A target without this tag is hidden but does not return to the draw.
    if (t->GetGameObject().tag == "Target") targetPool.push_back(t);
  }
  activePool.clear();
}

void TargetGeneration::GenerateStart() {
  ++starts;
  if (target) target->GetGameObject().SetActive(true);
  if (targetPool.empty()) return;
  // Relies on the integer Range leaving out its upper bound: three targets give index 0, 1 or 2.
  engine::Transform* chosen = targetPool[static_cast<size_t>(draws->Range(0, static_cast<int>(targetPool.size())))];
  targetPool.erase(std::find(targetPool.begin(), targetPool.end(), chosen));
  activePool.push_back(chosen);
  chosen->GetGameObject().SetActive(true);
  if (targetLight) targetLight->GetGameObject().SetActive(true);
  if (chosen->ChildCount() > 0) EventManager::FirstGeneration(chosen->GetChild(0));
}

engine::GameObject* TargetGeneration::SpawnPlatform() const {
  if (activePool.empty() || activePool.front()->ChildCount() == 0) return nullptr;
  return &activePool.front()->GetChild(0)->GetGameObject();
}

}  // namespace thunk
