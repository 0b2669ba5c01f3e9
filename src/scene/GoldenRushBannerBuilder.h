#pragma once
// Gives the golden-rush banner its look and its clips: a gold ribbon picture riding with the
// camera and an animator that swells it in on "enter", holds it, fades it out, and hides it
// at once on "reset".
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class GoldenRushControl;
}

namespace thunk::scene {

void BuildGoldenRushBanner(engine::World& world, GoldenRushControl& banner, engine::Transform* cameraRig,
                           const engine::Json& tuning);

}  // namespace thunk::scene
