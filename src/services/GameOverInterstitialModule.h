#pragma once
// The game-over interstitial pacing.
#include "engine/object/Component.h"

namespace thunk {

class GameOverInterstitialModule : public engine::Component {
 public:
};

}  // namespace thunk
