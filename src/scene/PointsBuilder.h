#pragma once
// Builds the flying points: the PointsControl object with its pool of pictures (each a number
// picture with the pop-up animator and an icon child), the number pictures drawn from the
// game's font, the icons, the flight curve and the read-out targets on the camera rig, from
// the "PointsControl" section of the scene tuning.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class PointsControl;
}

namespace thunk::scene {

PointsControl* BuildPoints(engine::World& world, engine::Transform* root, engine::Transform* cameraRig,
                           const engine::Json& tuning);

}  // namespace thunk::scene
