#pragma once
// The Trees mode's part of the state dump: the climb (sticks, rebuilds, placed items, the
// flag), the sky parts added, the sun's alphas, and the drone (height, state, coins placed
// and taken).
#include "engine/json/JsonFwd.h"

namespace thunk {
class ClassProvider;
}

namespace thunk::scene {

engine::Json DumpTrees(const ClassProvider& provider);

}  // namespace thunk::scene
