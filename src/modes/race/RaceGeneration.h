#pragma once
// The Race mode's track.
#include "engine/object/Component.h"

namespace thunk {

class RaceGeneration : public engine::Component {
 public:
};

}  // namespace thunk
