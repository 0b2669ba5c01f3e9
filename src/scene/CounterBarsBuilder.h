#pragma once
// The six mode counter bars on their own canvas at the top of the play screen: each a row of
// bars over darker slots, with an animator that pulses the row on a full row, under the
// screens' canvas (its dimming covers them). Built hidden;
// the play screen shows the current mode's row.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class GamePlayModule;
}

namespace thunk::scene {

void BuildCounterBars(engine::World& world, engine::Transform* root, GamePlayModule& play, const engine::Json& tuning);

}  // namespace thunk::scene
