#pragma once
// Builds the Target mode's trees from "Levels/Target": each tree under the target container
// (tagged "Target", so a reset hands it back) with its spawn stump as first child, a trunk
// that shakes, a crown of leaves, the moving target board and the chest on two hinges with
// its pieces; and wires them into the Target generator.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class TargetGeneration;
}

namespace thunk::scene {

void BuildTargetLevel(engine::World& world, engine::Transform* root, const engine::Json& level,
                      const engine::Json& platformKinds, TargetGeneration& generation);

}  // namespace thunk::scene
