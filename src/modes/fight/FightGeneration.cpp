#include "modes/fight/FightGeneration.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"

namespace thunk {

engine::Task FightGeneration::FightModeTimer() {
  ++timersStarted;
  co_await engine::NextFrame();
}

void FightGeneration::SetFightThrustedPlatfom(engine::Collider* col, bool flag) {
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->GetGeneratorMode() == GameMode::Fight) CountPlatforms(col, flag);
}

}  // namespace thunk
