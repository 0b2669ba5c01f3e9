#pragma once
// The game's two scenes: 0 holds only the loader, 1 is the main scene.
#include "engine/runtime/World.h"

namespace thunk::scene {

void RegisterScenes(engine::World& world);

}  // namespace thunk::scene
