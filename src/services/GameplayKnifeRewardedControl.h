#pragma once
// The game-over weapon offer. Until remote call numbers and rewarded videos answer, it only
// counts the game overs that pace the offer.
#include "engine/object/Component.h"

namespace thunk {

class GameplayKnifeRewardedControl : public engine::Component {
 public:
  // Counts a game over with the interstitial's exclusions, once the onboarding's collection
  // part is done.
  void GameOver();
  int gameOvers = 0;
};

}  // namespace thunk
