#pragma once
// The camera's part of the state dump: the rig's pose, the projection, the size, the near
// plane, the shadow distance, the floors shown, the flare's alpha, the layers' heights, the
// six aspect sizes and the moves running.
#include "engine/json/JsonFwd.h"

namespace thunk {
class CameraControl;
}

namespace thunk::scene {

engine::Json DumpCamera(const CameraControl& camera);

}  // namespace thunk::scene
