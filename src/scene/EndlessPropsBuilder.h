#pragma once
// The Endless row's living pieces, added to objects built from their templates: a platform's
// moving part ("moving": axis, amplitude, period), a helicopter over a platform
// ("helicopter": hover period), a clock prop ticking with its pendulum ("clock": swing
// period), and the golden bag with its prize.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk::scene {

void AddMovingPart(engine::World& world, engine::GameObject& platform, const engine::Json& moving);
void AddHelicopter(engine::World& world, engine::GameObject& platform, const engine::Json& helicopter);
void AddClock(engine::World& world, engine::GameObject& prop, const engine::Json& clock);
void AddGoldenBag(engine::World& world, engine::GameObject& bag, const engine::Json& bagData);

}  // namespace thunk::scene
