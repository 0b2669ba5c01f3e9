#pragma once
// The Target mode's level.
#include "engine/scene/Component.h"

namespace thunk {

class TargetGeneration : public engine::Component {
 public:
};

}  // namespace thunk
