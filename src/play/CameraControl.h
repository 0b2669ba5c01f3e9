#pragma once
// The play camera that follows the weapon.
#include "engine/scene/Component.h"

namespace thunk {

class CameraControl : public engine::Component {
 public:
  // A short shake; counted until the camera moves for real.
  void FastCameraShake() { ++shakes; }
  int shakes = 0;
};

}  // namespace thunk
