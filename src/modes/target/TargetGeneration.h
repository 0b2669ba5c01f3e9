#pragma once
// The Target mode's level.
#include "engine/object/Component.h"

namespace thunk {

class TargetGeneration : public engine::Component {
 public:
};

}  // namespace thunk
