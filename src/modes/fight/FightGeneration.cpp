#include "modes/fight/FightGeneration.h"

namespace thunk {

engine::Task FightGeneration::FightModeTimer() {
  ++timersStarted;
  co_await engine::NextFrame();
}

}  // namespace thunk
