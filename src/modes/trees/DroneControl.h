#pragma once
// The Trees mode's drone.
#include "engine/object/Component.h"

namespace thunk {

class DroneControl : public engine::Component {
 public:
  // Sets the drone off on its flight; counted until the drone flies.
  void DroneStart() { ++starts; }
  int starts = 0;
};

}  // namespace thunk
