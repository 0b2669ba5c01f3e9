#pragma once
// The Endless mode's row: platforms, props, obstacles, coins and background pieces placed in
// the scene beforehand and moved between their pools and the row as the weapon advances
// (EndlessGeneration.cpp), and the saved level in the player records (EndlessSavedLevel.cpp).
// Nothing is created or destroyed in play; the lists are sized once, so play allocates nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "modes/LevelDraws.h"
#include "modes/ModeGeneration.h"
#include "props/CoinPool.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace thunk {

struct PlayerData;
class GameManager;
class PlatformControl;

// One piece of a fixed layout: the object and its world position.
struct EndlessObject {
  engine::GameObject* obj = nullptr;
  engine::Vector3 pos;
};

struct EndlessTutorData {
  std::vector<EndlessObject> list;
  int Length() const { return static_cast<int>(list.size()); }
  EndlessObject& operator[](int i) { return list[static_cast<size_t>(i)]; }
};

class EndlessGeneration : public ModeGeneration {
 public:
  void Awake() override;

  // The generator contract.
  void PrepareGenerator() override;
  void ResetGenerator() override;
  void GenerateStart() override;
  // Where the weapon is put back: the last landed platform (its moving part for a moving one).
  engine::GameObject* SpawnPlatform() const override;
  void ContinueAfterStick(engine::Vector3) override {
    ++extensions;
    GenerateEndless();
  }

  // Tops the row up, or carries out a pending respawn, and recycles what lies behind.
  void GenerateEndless();
  // Counts the platforms a new-platform landing advanced (ignored outside Endless).
  void SetEndlessThrustedPlatfom(engine::Collider* col, bool flag);
  int EndlessThrustRange() const { return endlessNextThrustRange; }
  // A collected coin that has paid: out of the row, back into the free coins, hidden.
  void RemoveCoin(engine::Transform*& coin);
  // Places the golden bag on the first platform due to carry it; with respawn the bag has
  // just left and its platform and progress are booked first.
  void SpawnGoldenBag(bool respawn);
  void GoldenBugIsNowGet() { endlessThrustCountFromGoldenBag = endlessGoldenBagRepeat; }
  int GetDistanceToGoldenBug() const { return endlessThrustCountFromGoldenBag; }
  // Whether the TV platform may offer a video; nothing in play reads it.
  void EndlessTVInit(bool value) { endlessTvMessage = value; }
  // Logs every object that is both in the row and in the platform pool.
  void TestOverlap() const;

  // The saved level (EndlessSavedLevel.cpp).
  void LoadEndlessParams(PlayerData& playerData);
  void SaveEndlessParams(PlayerData& playerData);
  void ResetData();

  // Scene values.
  engine::Transform* endless = nullptr;
  engine::Transform* endlessStuff = nullptr;
  engine::Transform* endlessObstacles = nullptr;
  engine::Transform* endlessCoins = nullptr;
  engine::Transform* endlessBg = nullptr;
  engine::Transform* endlessNotRandom = nullptr;
  engine::Transform* endlessLight = nullptr;
  engine::Transform* endlessGoldenBag = nullptr;
  engine::Transform* endlessTv = nullptr;
  engine::GameObject* endlessRootGo = nullptr;
  EndlessTutorData endlessTutorData;
  EndlessTutorData endlessTutorStuffData;

  float endlessStuffOffset = 6;
  float endlessObstacleZone = 1.5f;
  float endlessObstacleRatio = 30;
  float endlessCoinsRatio = 40;
  int endlessModeResetDistance = 60;
  int endlessModeMinActivePool = 14;
  int endlessGoldenBagRepeat = 10;
  int endlessTVRepeat = 12;
  int goldenBugRepeatOffset = 5;

  // Where the draws come from (tests script them).
  LevelDraws* draws = &LevelDraws::Engine();

  // Run-time lists, in insertion order.
  std::vector<engine::Transform*> endlessPool;
  std::vector<engine::Transform*> endlessStuffPool;
  std::vector<engine::Transform*> endlessObstaclesPool;
  CoinPool endlessCoinsPool;
  std::vector<engine::Transform*> endlessGoldenBagPlatforms;
  std::vector<engine::Transform*> activePoolEndless;

  // Run-time state.
  engine::Transform* lastEndlessThrustedPlatform = nullptr;
  float startX = 0;
  std::optional<float> prevPosEndless;
  int genCountEndless = 0;
  int endlessNextThrustRange = 0;
  int endlessThrustCountFromGoldenBag = 0;
  bool respawnEndless = false;
  bool spawnedGoldenBag = false;
  bool endlessTvMessage = false;
  // A new platform was reached since the last save, so the next save writes.
  bool levelChanged = false;
  bool poolsPrepared = false;
  // Sticks that asked for more row, for the dump and tests.
  int extensions = 0;

 private:
  void GenerateTutorialChunk();
  void GenerateEnglessChunk(engine::Transform* platform);
  void GenerateCoin(float upperX, float y);
  void GenerateEndlessObstacle(float centre, float width, float y);
  void GenerateEndlessStuff(const std::string& tag, float centre, float top, float bottom);
  bool SetGoldenBagPlatform(engine::Transform* platform);
  void CheckEndlessPool();
  void GenerateEndlessBg();
  void FirstGeneration(engine::Transform* platform);
  float GetSpawnEndlessX(float width) const;
  float KnifeX() const;
  // The pool of the container that is the object's parent; null for the TV and fixed pieces.
  std::vector<engine::Transform*>* PoolOf(const engine::Transform* object);
  void SetContainersActive(bool active);
  // Hides every object of the row and the bag and gives the row's objects back to their pools.
  void ClearRow();
  void ReserveLists();

  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
