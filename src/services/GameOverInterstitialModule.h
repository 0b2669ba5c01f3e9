#pragma once
// The game-over interstitial pacing. Until remote call numbers and ads answer, it only counts
// the game overs that pace the interstitial.
#include "engine/object/Component.h"

namespace thunk {

class GameOverInterstitialModule : public engine::Component {
 public:
  // Counts a game over outside Race, Fight and Boom, outside a golden rush and from
  // onboarding state 31 on.
  void GameOver();
  int gameOvers = 0;
};

// A lost throw that paces the game-over ads: outside Race, Fight and Boom, outside a golden
// rush, from onboarding state 31 on.
bool GameOverPacesAds();

}  // namespace thunk
