// The onboarding's start and finish. The steps themselves (coach, hints, gifts) come with the
// onboarding screens; here only the state moves.
#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"
#include "play/ModesManager.h"
#include "screens/FirstDateModule.h"

namespace thunk {

void FirstDateModule::InitFirstDate() {
  if (firstDateInited_) return;
  firstDateInited_ = true;
  UpdateTutorPartsCompletion();
  const int state = static_cast<int>(state_);
  if (state <= GameManager::kNewPlayerMaxState) {
    state_ = FirstDateState::Start;
    stateKnown_ = true;
  } else if ((state >= 24 && state <= 31) || state == 34 || state == 37) {
    SetFinished();
  }
  UpdateDateState();
}

void FirstDateModule::SetFinished() {
  if (ModesManager* modes = ServiceProvider::ModesManager()) modes->FirstDateUnlockMode(false);
  state_ = FirstDateState::Finished;
  stateKnown_ = true;
  GameManager* gameManager = ServiceProvider::GameManager();
  if (gameManager && gameManager->pdCollector) gameManager->pdCollector->SavePlayerData();
  UpdateTutorPartsCompletion();
}

}  // namespace thunk
