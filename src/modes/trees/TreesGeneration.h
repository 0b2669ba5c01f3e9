#pragma once
// The Trees mode's climb: tree groups stacked one group height apart, each with one to four
// branches a side at random heights, placed while they are within reach above the weapon and
// handed back to their pools once far below it; the best-height flag; a rebuild from the
// bottom after a fall. Nothing is created in play: groups and branches are reused.
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "modes/ModeGeneration.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;

class TreesGeneration : public ModeGeneration {
 public:
  void Awake() override;

  // The front's moments.
  void PrepareGenerator() override;
  void ResetGenerator() override;
  void SetAmbientColor() override;
  void GenerateStart() override;
  void ContinueAfterStick(engine::Vector3 pos) override { Continue(pos); }
  void RestartAfterLoss() override { Restart(); }

  // After every stick, at the stick's position.
  void Continue(engine::Vector3 pos);
  // After a loss the trees are built again from the bottom.
  void Restart();

  // The flag height of a landing: its y in height points, unrounded.
  void SetFlagPos(engine::Vector3 pos);
  // A run with a new best raises the stored flag to its last landing; it never falls.
  void SaveFlagPos();
  void FirstGeneration(engine::Transform* tr);
  std::vector<engine::Color> GetTreesColors() const { return {treesColor, treesColor2, treesColor3, treesColor4}; }

  // Places groups while the next one is within reach and too few items stand: placing and
  // the pool check alternate until enough stand, or a pass places and recycles nothing.
  void GenerateTrees();

  // --- set in the scene ---------------------------------------------------------------
  engine::Transform* trees = nullptr;
  engine::Transform* treesTrunkLeft = nullptr;
  engine::Transform* treesTrunkRight = nullptr;
  engine::Transform* treesPoolStart = nullptr;
  engine::Transform* treesFlag = nullptr;
  engine::Transform* treesBg = nullptr;
  engine::Transform* treesLight = nullptr;
  engine::GameObject* treesRootGo = nullptr;
  int treesModeGroupHeight = 60;
  int treesModeSpawnDistance = 90;
  int treesModeResetDistance = 90;
  int treesModeMinActivePool = 12;
  int treesModeTrunksOffset = 4;
  engine::Color treesColor{0.62f, 0.66f, 0.6f, 1};
  engine::Color treesColor2{0.64f, 0.64f, 0.66f, 1};
  engine::Color treesColor3{0.66f, 0.6f, 0.62f, 1};
  engine::Color treesColor4{0.56f, 0.56f, 0.7f, 1};

  // --- the run ------------------------------------------------------------------------
  std::vector<engine::Transform*> treesPool, treesTrunkLeftPool, treesTrunkRightPool;
  std::vector<engine::Transform*> activePool;
  // The stacking cursor: the last group's height plus half a group height.
  std::optional<float> prevPosTrees;
  int genCountTrees = 0;
  // The flag height of the run's last landing.
  float treesFlagPos = 0;
  int continues = 0;
  int rebuilds = 0;

 private:
  // Places the next group; false when none is free or the next is out of reach.
  bool PlaceGroup();
  void PlaceTrunks(std::vector<engine::Transform*>& pool, float y);
  // Counts the check and recycles what is far below the weapon; returns how many.
  int CheckTreesPool();
  void PlaceFlag();
  void ClearLevel();
  std::vector<engine::Transform*>* PoolOf(const engine::Transform* item);
  float KnifeY() const;
  float HeightRatio() const;

  GameManager* gameManager = nullptr;
  engine::TextMesh* flagText = nullptr;
};

}  // namespace thunk
