#pragma once
// The Trees mode's stacked trees. For now it shows the trunk the scene built.
#include "modes/ModeGeneration.h"

namespace thunk {

class TreesGeneration : public ModeGeneration {
 public:
  // After every stick, at the stick's position.
  void Continue(engine::Vector3 /*pos*/) { ++continues; }
  void ContinueAfterStick(engine::Vector3 pos) override { Continue(pos); }
  // After a loss the trees are built again from the bottom.
  void Restart() { ++rebuilds; }
  void RestartAfterLoss() override { Restart(); }

  int continues = 0;
  int rebuilds = 0;
};

}  // namespace thunk
