#pragma once
// The six mode counter bars on their own canvas at the top of the play screen: each a row of
// bars over darker slots, with an animator that pulses the row on a full row, under the
// screens' canvas (its dimming covers them). Built hidden;
// the play screen shows the current mode's row.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class GamePlayModule;
class GuiManager;
}

namespace thunk::scene {

void BuildCounterBars(engine::World& world, engine::Transform* root, GamePlayModule& play, const engine::Json& tuning);
// Hands the Endless, Meditation, Target and Boom rows to the play screen, which shows each with
// its mode's read-outs (Race's lives and Fight's progress are read-outs of their own).
void ShowCounterBarsWithReadOuts(GuiManager& gui, const GamePlayModule& play);

}  // namespace thunk::scene
