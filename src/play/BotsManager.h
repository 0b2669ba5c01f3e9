#pragma once
// The Fight-mode opponent's recorded swipes.
#include "engine/scene/Component.h"

namespace thunk {

class BotsManager : public engine::Component {
 public:
};

}  // namespace thunk
