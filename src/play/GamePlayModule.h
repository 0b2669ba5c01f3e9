#pragma once
// The rules of play: the current weapon, scores and per-mode counters.
#include "engine/scene/Component.h"

namespace thunk {

class GamePlayModule : public engine::Component {
 public:
};

}  // namespace thunk
