#pragma once
// Builds the Endless level from "Levels/Templates" (the looks and size data of platforms,
// props, obstacles, coins and background pieces) and "Levels/Endless" (every object of the
// row by name, template and container, the TV platform, the golden bag, the first chunk's
// layouts and the tuning values), and wires it into the Endless generator. The pooled objects
// are built hidden, so the generator's pools take them.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class EndlessGeneration;
}

namespace thunk::scene {

void BuildEndlessLevel(engine::World& world, engine::Transform* root, const engine::Json& templates,
                       const engine::Json& level, EndlessGeneration& generation);

// One object of a template: a platform ("platforms": a platform kind with its decoration
// "parts"), a prop ("props": a StuffControl with its size data), an obstacle, a coin or a
// background piece (their "parts" and an optional "collider"). Null, with an error logged,
// for a template that is not there.
engine::GameObject* BuildFromTemplate(engine::World& world, engine::Transform* parent, const std::string& name,
                                      const engine::Json& templates, const std::string& group,
                                      const std::string& templateName);

}  // namespace thunk::scene
