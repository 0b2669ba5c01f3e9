#pragma once
// The Endless mode's row of platforms. For now it shows the row the scene built and counts
// the platforms a stick passed; the row grows with the mode's own generation.
#include <vector>

#include "modes/ModeGeneration.h"
#include "props/CoinPool.h"

namespace thunk {

struct PlayerData;

class EndlessGeneration : public ModeGeneration {
 public:
  // Whether the row's video screens may offer a video.
  void EndlessTVInit(bool videoAvailable) { tvVideoAvailable = videoAvailable; }
  bool tvVideoAvailable = false;

  // Extends the row after a stick.
  void GenerateEndless() { ++extensions; }
  void ContinueAfterStick(engine::Vector3) override { GenerateEndless(); }
  // Ignored outside Endless.
  void SetEndlessThrustedPlatfom(engine::Collider* col, bool flag);
  int EndlessThrustRange() const { return thrustRange; }

  // The saved level; the records keep what they hold until the row is saved.
  void LoadEndlessParams(PlayerData&) {}
  void SaveEndlessParams(PlayerData&) {}
  void ResetData() {}

  int extensions = 0;

  // A collected coin that has paid: out of the row, back into the free coins, hidden.
  void RemoveCoin(engine::Transform*& coin);
  // Every object placed in the row, in placement order, and the free coins.
  std::vector<engine::Transform*> activePoolEndless;
  CoinPool endlessCoinsPool;
};

}  // namespace thunk
