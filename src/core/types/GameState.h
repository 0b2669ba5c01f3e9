#pragma once

namespace thunk {

// Written only by the game manager and the rules of play; None is never set.
enum class GameState { GamePlay = 0, GameOver = 1, Menu = 2, None = 3 };

}  // namespace thunk
