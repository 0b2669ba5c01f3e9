#pragma once
// Adaptive difficulty of the landing windows.
#include "engine/scene/Component.h"

namespace thunk {

class ComplexityModule : public engine::Component {
 public:
};

}  // namespace thunk
