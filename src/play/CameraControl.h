#pragma once
// The play camera that follows the weapon.
#include "engine/scene/Component.h"

namespace thunk {

class CameraControl : public engine::Component {
 public:
};

}  // namespace thunk
