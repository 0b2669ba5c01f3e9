#pragma once
// Marks a game-over surface (its object is tagged "GameOverTrigger"); the landing test loses
// on it. Its contact handler does nothing.
#include "engine/scene/Component.h"

namespace thunk {

class GameOverTrigger : public engine::Component {};

}  // namespace thunk
