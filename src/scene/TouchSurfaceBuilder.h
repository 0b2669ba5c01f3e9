#pragma once
// The touch surface of play: an inactive object with its own canvas and a full-screen,
// invisible raycast target carrying the ClickDetector. (Kept apart from the scene builder,
// whose render includes would clash with the interface's image.)
#include "engine/runtime/World.h"

namespace thunk::scene {

engine::GameObject* BuildTouchSurface(engine::World& world, engine::Transform* parent);

}  // namespace thunk::scene
