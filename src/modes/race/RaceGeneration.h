#pragma once
// The Race mode's track. For now it shows the track the scene built, counts the platforms a
// stick passed and respawns on the last platform stuck into.
#include <vector>

#include "modes/ModeGeneration.h"
#include "props/CoinPool.h"

namespace thunk {

struct PlayerDataU2;

class RaceGeneration : public ModeGeneration {
 public:
  // After every stick.
  void Continue() { ++continues; }
  void ContinueAfterStick(engine::Vector3) override { Continue(); }
  // Shows the track and fires onFirstGeneration with the last Race platform.
  void RespawnRace();
  void RespawnAtLastPlatform() override { RespawnRace(); }
  // Ignored outside Race.
  void SetRaceThrustedPlatfom(engine::Collider* col, bool flag);
  int RaceThrustRange() const { return thrustRange; }

  void LoadRaceParams(PlayerDataU2&) {}
  void SaveRaceParams(PlayerDataU2&) {}
  void ResetData() {}

  int continues = 0;

  // A collected Race coin that has paid: out of the row, back into the free coins, hidden.
  void RemoveCoin(engine::Transform*& coin);
  // Every object placed in the row, in placement order, and the free coins.
  std::vector<engine::Transform*> activePoolRace;
  CoinPool raceCoinsPool;
  int respawns = 0;
};

}  // namespace thunk
