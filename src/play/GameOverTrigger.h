#pragma once
// Marks a game-over surface (its object is tagged "GameOverTrigger"); the landing test loses
// on it. Its contact handler does nothing.
#include "engine/object/Component.h"

namespace thunk {

class GameOverTrigger : public engine::Component {};

}  // namespace thunk
