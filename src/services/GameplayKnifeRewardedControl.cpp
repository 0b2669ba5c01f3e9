#include "services/GameplayKnifeRewardedControl.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "screens/FirstDateModule.h"
#include "services/GameOverInterstitialModule.h"

namespace thunk {

void GameplayKnifeRewardedControl::GameOver() {
  if (!GameOverPacesAds()) return;
  // The offer waits for the onboarding's collection part.
  const GameManager* gm = ServiceProvider::GameManager();
  if (!gm || !gm->firstDateModule || !gm->firstDateModule->CollectionsComplete) return;
  ++gameOvers;
}

}  // namespace thunk
