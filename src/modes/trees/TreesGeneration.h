#pragma once
// The Trees mode's stacked trees.
#include "engine/scene/Component.h"

namespace thunk {

class TreesGeneration : public engine::Component {
 public:
};

}  // namespace thunk
