/*
 * Numbers the game modes; a zero-initialised GameMode is Endless, not None.
 */
#pragma once

namespace thunk {

enum class GameMode {
  Endless = 0,
  Meditation = 1,
  Trees = 2,
  Target = 3,
  EndlessMultiPlayer = 4,
  Race = 5,
  Fight = 6,
  Boom = 7,
  None = 8,
};

}  // namespace thunk
