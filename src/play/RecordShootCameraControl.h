#pragma once
// The camera that frames the record screenshot.
#include "engine/scene/Component.h"

namespace thunk {

class RecordShootCameraControl : public engine::Component {
 public:
};

}  // namespace thunk
