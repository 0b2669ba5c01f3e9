#pragma once
// The game-over interstitial pacing.
#include "engine/scene/Component.h"

namespace thunk {

class GameOverInterstitialModule : public engine::Component {
 public:
};

}  // namespace thunk
