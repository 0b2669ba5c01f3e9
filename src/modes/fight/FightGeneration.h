#pragma once
// The Fight mode's levels and rounds.
#include "engine/object/Component.h"

namespace thunk {

class FightGeneration : public engine::Component {
 public:
  // The round's start countdown; the running one is kept in fightTimer.
  engine::Task FightModeTimer();
  // The continue offer's yes button: goes on with the lost round.
  void ButtonContinueYes() { ++continues; }

  engine::TaskHandle fightTimer;
  int timersStarted = 0;
  int continues = 0;
};

}  // namespace thunk
