#pragma once
// The Endless and Race rows' part of the state dump: the objects of the row in row order
// (name and position), the last landed platform and the range of the last landing; for
// Endless also the golden bag, its progress bars and the totals that open Race.
#include "engine/json/JsonFwd.h"

namespace thunk {
class ClassProvider;
}

namespace thunk::scene {

engine::Json DumpEndless(const ClassProvider& provider);
engine::Json DumpRace(const ClassProvider& provider);

}  // namespace thunk::scene
