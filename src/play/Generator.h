#pragma once
// Holds the current mode and forwards level work to the mode generators.
#include "engine/scene/Component.h"

namespace thunk {

class Generator : public engine::Component {
 public:
};

}  // namespace thunk
