#pragma once
// The game-over interstitial pacing. Until remote call numbers and ads answer, it only counts
// the game overs that pace the interstitial.
#include "engine/object/Component.h"

namespace thunk {

class GameOverInterstitialModule : public engine::Component {
 public:
  // Counts a game over outside Race, Fight and Boom, outside a golden rush, from onboarding
  // state 31 on and while the onboarding's prize condition is not pending.
  void GameOver();
  int gameOvers = 0;
};

// A lost throw that paces the game-over ads: outside Race, Fight and Boom, outside a golden
// rush, from onboarding state 31 on, and not while the onboarding's prize condition is pending.
bool GameOverPacesAds();

}  // namespace thunk
