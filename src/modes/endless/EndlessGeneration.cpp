#include "modes/endless/EndlessGeneration.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"

namespace thunk {

void EndlessGeneration::SetEndlessThrustedPlatfom(engine::Collider* col, bool flag) {
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->GetGeneratorMode() == GameMode::Endless) CountPlatforms(col, flag);
}

void EndlessGeneration::RemoveCoin(engine::Transform*& coin) {
  RemoveFromList(activePoolEndless, coin);
  endlessCoinsPool.Return(coin);
}

}  // namespace thunk
