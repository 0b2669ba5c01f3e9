#pragma once
// The Endless mode's row of platforms.
#include "engine/scene/Component.h"

namespace thunk {

class EndlessGeneration : public engine::Component {
 public:
};

}  // namespace thunk
