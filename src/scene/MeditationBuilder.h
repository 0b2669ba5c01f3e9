#pragma once
// Builds the Meditation scene from "Levels/Meditation" on the mode's level (whose row the
// level builder made): the variants, each a stump of the spawn platform's kind and name at its
// place with its own garden (the row's spawn platform is the first), the stump's day and night
// looks, the day and night decorations with the night's veil, the background and the light,
// and wires them and the sky's flare into the Meditation generator.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class MediationGeneration;
}

namespace thunk::scene {

void BuildMeditationScene(engine::World& world, const engine::Json& scene, const engine::Json& testLevel,
                          const engine::Json& platformKinds, MediationGeneration& generation);

}  // namespace thunk::scene
