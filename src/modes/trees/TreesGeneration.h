#pragma once
// The Trees mode's stacked trees. For now it shows the trunk the scene built; it keeps the
// height of the run's last landing for the best-height flag.
#include "modes/ModeGeneration.h"

namespace thunk {

class TreesGeneration : public ModeGeneration {
 public:
  // After every stick, at the stick's position.
  void Continue(engine::Vector3 pos);
  void ContinueAfterStick(engine::Vector3 pos) override { Continue(pos); }
  // After a loss the trees are built again from the bottom.
  void Restart() { ++rebuilds; }
  void RestartAfterLoss() override { Restart(); }

  // The flag height of a landing: its y in height points, unrounded.
  void SetFlagPos(engine::Vector3 pos);
  // A run with a new best raises the stored flag to its last landing; it never falls.
  void SaveFlagPos();

  // The flag height of the run's last landing.
  float treesFlagPos = 0;
  int continues = 0;
  int rebuilds = 0;
};

}  // namespace thunk
