#pragma once
// The game-over weapon offer.
#include "engine/scene/Component.h"

namespace thunk {

class GameplayKnifeRewardedControl : public engine::Component {
 public:
};

}  // namespace thunk
