#include "modes/boom/BoomGeneration.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "play/GamePlayModule.h"

namespace thunk {

void BoomGeneration::GenerateStart() {
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->gamePlayModule) gm->gamePlayModule->SetBoomAttempt(roundAttempts);
  ModeGeneration::GenerateStart();
}

void BoomGeneration::Attempted() {
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->gamePlayModule && gm->gamePlayModule->BoomAttempt > 0)
    gm->gamePlayModule->SetBoomAttempt(gm->gamePlayModule->BoomAttempt - 1);
}

void BoomGeneration::CheckAttempts() {
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->gamePlayModule && gm->gamePlayModule->BoomAttempt <= 0) ++resultWaits;
}

}  // namespace thunk
