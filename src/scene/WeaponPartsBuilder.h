#pragma once
// Builds a special weapon's parts from the "special" block of its weapon file:
//   "objects":    extra children (particle systems, meshes, bodies), each under the weapon or
//                 under an earlier one ("parent": a child path), in order;
//   "animator":   the weapon's state machine: "states" with clip tracks and events,
//                 "transitions" on triggers or at an exit time, the "default" state;
//   "behaviours": the weapon parts ("type") with their scene-set fields, references given
//                 as child paths ("" is the weapon itself).
// Faults are logged errors naming the weapon; what can be built still is.
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk::scene {

void BuildWeaponParts(engine::World& world, engine::GameObject& weapon, const engine::Json& special);

}  // namespace thunk::scene
