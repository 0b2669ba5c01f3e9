#pragma once
// The Trees mode's drone.
#include "engine/scene/Component.h"

namespace thunk {

class DroneControl : public engine::Component {
 public:
};

}  // namespace thunk
