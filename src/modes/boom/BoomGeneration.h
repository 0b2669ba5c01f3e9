#pragma once
// The Boom mode's levels and rounds.
#include "modes/ModeGeneration.h"

namespace thunk {

class BoomGeneration : public ModeGeneration {
 public:
  // Boom builds no pools.
  void PrepareGenerator() override {}
  // The continue offer's yes button: goes on with the lost round.
  void ButtonContinueYes() { ++continues; }
  // A round starts with its attempts (until the Boom levels come, `roundAttempts`), then
  // shows its level.
  void GenerateStart() override;
  // A lost throw spent one attempt.
  void Attempted();
  // After a loss: with no attempt left, waits for the level's result.
  void CheckAttempts();
  void RestartAfterLoss() override { CheckAttempts(); }

  int continues = 0;
  int roundAttempts = 3;
  // The waits for the level's result started.
  int resultWaits = 0;
};

}  // namespace thunk
