#pragma once
// Builds the Race track from "Levels/Templates" and "Levels/Race" (its own templates, every
// object of the row by name, template and container, the start object, the TV platform, the
// background pieces, the light, the ambience and the tuning values) and wires it into the
// Race generator. Platforms carry their landing collider on a child. The add-ons the level
// names are built on their platforms: the cask, the jumping figure, and the scissors with
// their rope, weight and tap hint. The pooled objects are built hidden, so the pools take them.
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class RaceGeneration;
class ScissorsControl;
}  // namespace thunk

namespace thunk::scene {

// The scissors built, for the screens that offer a cut.
std::vector<ScissorsControl*> BuildRaceLevel(engine::World& world, engine::Transform* root,
                                             const engine::Json& templates, const engine::Json& level,
                                             RaceGeneration& generation);

}  // namespace thunk::scene
