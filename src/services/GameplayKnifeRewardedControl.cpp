#include "services/GameplayKnifeRewardedControl.h"

#include "services/GameOverInterstitialModule.h"

namespace thunk {

void GameplayKnifeRewardedControl::GameOver() {
  if (GameOverPacesAds()) ++gameOvers;
}

}  // namespace thunk
