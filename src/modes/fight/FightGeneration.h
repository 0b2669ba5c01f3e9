#pragma once
// The Fight mode's levels and rounds. For now it shows the level the scene built and counts
// the platforms a stick passed.
#include "modes/ModeGeneration.h"

namespace thunk {

class FightGeneration : public ModeGeneration {
 public:
  // Fight builds no pools.
  void PrepareGenerator() override {}
  // The round's start countdown; the running one is kept in fightTimer.
  engine::Task FightModeTimer();
  // The continue offer's yes button: goes on with the lost round.
  void ButtonContinueYes() { ++continues; }
  // Ignored outside Fight.
  void SetFightThrustedPlatfom(engine::Collider* col, bool flag);
  int FightThrustRange() const { return thrustRange; }

  engine::TaskHandle fightTimer;
  int timersStarted = 0;
  int continues = 0;
};

}  // namespace thunk
