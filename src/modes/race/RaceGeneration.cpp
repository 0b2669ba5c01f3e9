#include "modes/race/RaceGeneration.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"

namespace thunk {

void RaceGeneration::SetRaceThrustedPlatfom(engine::Collider* col, bool flag) {
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->GetGeneratorMode() == GameMode::Race) CountPlatforms(col, flag);
}

void RaceGeneration::RespawnRace() {
  ++respawns;
  if (engine::GameObject* root = level.Get()) root->SetActive(true);
  if (lastPlatform < 0 || lastPlatform >= static_cast<int>(platforms.size())) return;
  if (engine::GameObject* platform = platforms[static_cast<size_t>(lastPlatform)].Get())
    EventManager::FirstGeneration(&platform->GetTransform());
}

void RaceGeneration::RemoveCoin(engine::Transform*& coin) {
  RemoveFromList(activePoolRace, coin);
  raceCoinsPool.Return(coin);
}

}  // namespace thunk
