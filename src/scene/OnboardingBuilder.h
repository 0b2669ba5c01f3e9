#pragma once
// Builds the onboarding's overlay on its own canvas (the coach in four poses, the speech
// bubble, the logo, the decoys over the real buttons, the question marks on the down bar) and
// the swipe line with the two hints on the play surface, from data/FirstDate, and wires the
// onboarding's references to the heads-up and the screens. Runs after every screen is built.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class ClassProvider;
class FirstDateModule;
}  // namespace thunk

namespace thunk::scene {

void BuildOnboarding(engine::World& world, engine::Transform* parent, ClassProvider& provider, FirstDateModule& module,
                     const engine::Json& tuning);

}  // namespace thunk::scene
