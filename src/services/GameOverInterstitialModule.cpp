#include "services/GameOverInterstitialModule.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "play/GamePlayModule.h"
#include "screens/FirstDateModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {

bool GameOverPacesAds() {
  const GameManager* gm = ServiceProvider::GameManager();
  if (!gm) return false;
  const GameMode mode = gm->GetGeneratorMode();
  if (mode == GameMode::Race || mode == GameMode::Fight || mode == GameMode::Boom) return false;
  if (gm->gamePlayModule && gm->gamePlayModule->InZenCombo) return false;
  if (gm->firstDateModule && gm->firstDateModule->PrizeCondition()) return false;
  return gm->FirstDateState() > first_date_gates::kGameOpenAbove;
}

void GameOverInterstitialModule::GameOver() {
  if (GameOverPacesAds()) ++gameOvers;
}

}  // namespace thunk
