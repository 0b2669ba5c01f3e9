#pragma once
// The game state worth checking after a run, as JSON (thunk --dump).
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk::scene {

engine::Json DumpGameState(engine::World& world);

}  // namespace thunk::scene
