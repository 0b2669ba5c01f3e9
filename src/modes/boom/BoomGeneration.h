#pragma once
// The Boom mode's levels and rounds.
#include "engine/scene/Component.h"

namespace thunk {

class BoomGeneration : public engine::Component {
 public:
};

}  // namespace thunk
