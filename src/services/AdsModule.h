#pragma once
// The game-facing ad front.
#include "engine/scene/Component.h"

namespace thunk {

class AdsModule : public engine::Component {
 public:
};

}  // namespace thunk
