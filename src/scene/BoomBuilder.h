#pragma once
// The Boom mode's scene: the levels made from the layout files of data/Boom under `levelsTr`,
// the blast effect, the rocket rack beside the start, and on their own canvas the skip
// button, the five result windows with the level markers, the rocket and machine-gun buttons;
// the generator's tuning from "Boom/Templates".
#include "engine/runtime/World.h"

namespace thunk {
class BoomGeneration;
}

namespace thunk::scene {

void BuildBoom(engine::World& world, engine::Transform* levelRoot, engine::Transform* screensRoot,
               BoomGeneration& boom);

}  // namespace thunk::scene
