#include "modes/boom/BoomGeneration.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "play/GamePlayModule.h"

namespace thunk {

void BoomGeneration::CheckAttempts() {
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->gamePlayModule && gm->gamePlayModule->BoomAttempt <= 0) ++resultWaits;
}

}  // namespace thunk
