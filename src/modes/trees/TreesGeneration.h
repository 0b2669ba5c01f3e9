#pragma once
// The Trees mode's stacked trees.
#include "engine/object/Component.h"

namespace thunk {

class TreesGeneration : public engine::Component {
 public:
};

}  // namespace thunk
