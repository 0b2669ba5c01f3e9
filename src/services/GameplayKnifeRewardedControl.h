#pragma once
// The game-over weapon offer.
#include "engine/object/Component.h"

namespace thunk {

class GameplayKnifeRewardedControl : public engine::Component {
 public:
};

}  // namespace thunk
