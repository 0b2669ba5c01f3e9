#pragma once
// The Race mode's track: platforms, props, obstacles, coins and background pieces placed in
// the scene beforehand and moved between their pools and the row as the weapon advances
// (RaceGeneration.cpp), and the saved level in the player records (RaceSavedLevel.cpp). The
// row opens with the start object, brings the one TV platform back every `raceTVRepeat`
// platforms and counts the platforms a landing advanced for the weapon ladder. Nothing is
// created or destroyed in play; the lists are sized once, so play allocates nothing.
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "modes/LevelDraws.h"
#include "modes/ModeGeneration.h"
#include "props/CoinPool.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace thunk {

struct PlayerDataU2;
class GameManager;

class RaceGeneration : public ModeGeneration {
 public:
  void Awake() override;

  // The generator contract.
  void PrepareGenerator() override;
  void ResetGenerator() override;
  void GenerateStart() override;
  void SetAmbientColor() override;
  void ContinueAfterStick(engine::Vector3) override { Continue(); }
  void RespawnAtLastPlatform() override { RespawnRace(); }
  // Where the weapon is put back: the last landed platform (its moving part for a moving one).
  engine::GameObject* SpawnPlatform() const override;

  // After every stick in Race.
  void Continue() {
    ++continues;
    GenerateRace();
  }
  // Tops the row up by one platform (and on through the recycling pass), or carries out a
  // pending respawn, and recycles what lies behind.
  void GenerateRace();
  // On every new stick, in any mode (ignored outside Race): the TV platform's lives, and with
  // the flag the platforms advanced.
  void SetRaceThrustedPlatfom(engine::Collider* col, bool flag);
  int RaceThrustRange() const { return raceNextThrustRange; }
  // The weapon back on the last landed platform.
  void RespawnRace();
  // A collected Race coin that has paid: out of the row, back into the free coins, hidden.
  void RemoveCoin(engine::Transform*& coin);
  // Logs "overlap " and the name of every object both in the row and in the platform pool.
  void TestOverlap() const;

  // The saved level (RaceSavedLevel.cpp).
  void SaveRaceParams(PlayerDataU2& record);
  void LoadRaceParams(PlayerDataU2& record);
  // A new profile: the row's objects go back to their pools and the landing is forgotten, so
  // the next start opens a fresh level at x = 0.
  void ResetData();

  // Scene values.
  engine::GameObject* raceRootGo = nullptr;
  engine::Transform* race = nullptr;
  engine::Transform* raceStuff = nullptr;
  engine::Transform* raceObstacles = nullptr;
  engine::Transform* raceCoins = nullptr;
  engine::Transform* raceNotRandom = nullptr;
  engine::Transform* raceBg = nullptr;
  engine::Transform* raceLight = nullptr;
  engine::Transform* raceAmbient = nullptr;
  engine::Transform* raceTarget = nullptr;
  engine::Transform* raceTv = nullptr;

  float raceStuffOffset = 4;
  float raceCoinsRatio = 40;
  float raceModeResetDistance = 60;
  float raceModeMinActivePool = 14;
  float raceBgResetDistance = 150;
  float raceBgOffset = 100;
  int raceTVRepeat = 12;
  engine::Color raceColor{0.55f, 0.52f, 0.6f, 1};

  // Where the draws come from (tests script them).
  LevelDraws* draws = &LevelDraws::Engine();

  // Run-time lists, in insertion order.
  std::vector<engine::Transform*> racePool;
  std::vector<engine::Transform*> raceStuffPool;
  std::vector<engine::Transform*> raceObstaclesPool;
  CoinPool raceCoinsPool;
  std::vector<engine::Transform*> activePoolRace;

  // Run-time state.
  engine::Transform* lastRaceThrustedPlatform = nullptr;
  std::optional<float> prevPosRace;
  int genCountRace = 0;
  int raceNextThrustRange = 0;
  bool respawnRace = false;
  float x = 0;
  // A new platform was reached since the last save, so the next save writes.
  bool levelChanged = false;
  bool poolsPrepared = false;
  // Sticks that asked for more row, and respawns, for the dump and tests.
  int continues = 0;
  int respawns = 0;

 private:
  void GenerateRaceChunk(engine::Transform* platform);
  void GenerateCoin(std::optional<float> edge, float upperX, float y);
  void GenerateRaceStuff(float centre);
  void CheckRacePool();
  void GenerateRaceBg();
  void FirstGeneration(engine::Transform* platform);
  float KnifeX() const;
  // The pool of the container that is the object's parent; null for the fixed pieces and coins.
  std::vector<engine::Transform*>* PoolOf(const engine::Transform* object);
  void SetContainersActive(bool active);
  // Hides every object of the row and gives it back to its pool.
  void ClearRow();
  void ReserveLists();
  bool IsFixed(const engine::Transform* object) const { return object == raceTarget || object == raceTv; }

  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
