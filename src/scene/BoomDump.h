#pragma once
// The Boom mode's part of the state dump: the saved levels and rocket stock, the round (TNT
// gone off, decided, waiting for rest, attempts asked for), which result window is shown and
// what the win window offers.
#include "engine/json/JsonFwd.h"

namespace thunk {
class BoomGeneration;
class GameManager;
}  // namespace thunk

namespace thunk::scene {

engine::Json DumpBoom(const BoomGeneration& boom, GameManager& gameManager);

}  // namespace thunk::scene
