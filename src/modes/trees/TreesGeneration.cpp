/*
 * Stacks reusable tree groups and trunks upward as the knife climbs. PrepareGenerator must fill
 * the pools first; GenerateStart, Continue and Restart then all go through GenerateTrees, which
 * alternates PlaceGroup and CheckTreesPool. Items move from a pool to activePool when placed and
 * go back by way of PoolOf, which knows them by their parent. ClearLevel empties the level and
 * resets the cursor, so the next pass begins at height 0.
 */
#include "modes/trees/TreesGeneration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "play/GamePlayModule.h"

namespace thunk {

namespace {

void SetShown(engine::Transform* t, bool shown) {
  if (t) t->GetGameObject().SetActive(shown);
}

void Fill(std::vector<engine::Transform*>& pool, engine::Transform* container) {
  pool.clear();
  if (!container) return;
  pool.reserve(container->ChildCount());
  for (int i = 0; i < container->ChildCount(); ++i) pool.push_back(container->GetChild(i));
}

// Depth first: the object's own text wins over its children's, and an earlier child's whole
// subtree is searched before the next child.
engine::TextMesh* FirstTextMesh(engine::Transform* t) {
  if (!t) return nullptr;
  if (auto* text = t->GetGameObject().GetComponent<engine::TextMesh>()) return text;
  for (int i = 0; i < t->ChildCount(); ++i)
    if (auto* text = FirstTextMesh(t->GetChild(i))) return text;
  return nullptr;
}

}  // namespace

void TreesGeneration::Awake() {
  gameManager = ServiceProvider::GameManager();
  flagText = FirstTextMesh(treesFlag);
}

float TreesGeneration::KnifeY() const {
  const GameManager* gm = gameManager ? gameManager : ServiceProvider::GameManager();
  return gm && gm->gamePlayModule ? gm->gamePlayModule->GetKnifePositionY() : 0.0f;
}

// The fallback of 1 leaves heights unchanged where PlaceFlag multiplies and SetFlagPos divides by
// the ratio.
float TreesGeneration::HeightRatio() const {
  const GameManager* gm = gameManager ? gameManager : ServiceProvider::GameManager();
  return gm && gm->gamePlayModule ? gm->gamePlayModule->coordToHeightRatio : 1.0f;
}

void TreesGeneration::PrepareGenerator() {
  ++prepares;
  Fill(treesPool, trees);
  Fill(treesTrunkLeftPool, treesTrunkLeft);
  Fill(treesTrunkRightPool, treesTrunkRight);
  activePool.clear();
  // The extra place is for a start group that is not a child of trees and so is not counted in
  // treesPool.
  activePool.reserve(treesPool.size() + treesTrunkLeftPool.size() + treesTrunkRightPool.size() + 1);
}

void TreesGeneration::SetAmbientColor() { engine::RenderSettings::Main().ambientLight = treesColor; }

void TreesGeneration::GenerateStart() {
  ++starts;
  if (treesRootGo) treesRootGo->SetActive(true);
  SetShown(trees, true);
  SetShown(treesTrunkLeft, true);
  SetShown(treesTrunkRight, true);
  GenerateTrees();
}

// The landing is only remembered here; the stored best changes when SaveFlagPos runs.
void TreesGeneration::Continue(engine::Vector3 pos) {
  ++continues;
  GenerateTrees();
  SetFlagPos(pos);
}

void TreesGeneration::Restart() {
  ++rebuilds;
  engine::RenderSettings::Main().ambientLight = treesColor;
  ClearLevel();
  GenerateTrees();
}

void TreesGeneration::ResetGenerator() {
  ++resets;
  if (treesRootGo) treesRootGo->SetActive(false);
  SetShown(trees, false);
  SetShown(treesTrunkRight, false);
  SetShown(treesTrunkLeft, false);
  SetShown(treesFlag, false);
  ClearLevel();
  SetShown(treesBg, false);
  SetShown(treesLight, false);
}

// Items with neither tag, or whose parent is not one of the three containers, are hidden but join
// no pool. Zeroing genCountTrees makes the next placement show the background, light and flag
// again.
void TreesGeneration::ClearLevel() {
  for (auto* pool : {&treesPool, &treesTrunkLeftPool, &treesTrunkRightPool})
    for (engine::Transform* item : *pool) SetShown(item, false);
  for (engine::Transform* item : activePool) {
    const engine::GameObject& object = item->GetGameObject();
    if (object.CompareTag("Trees") || object.CompareTag("TreesTrunk"))
      if (std::vector<engine::Transform*>* pool = PoolOf(item)) pool->push_back(item);
    SetShown(item, false);
  }
  activePool.clear();
  prevPosTrees.reset();
  genCountTrees = 0;
}

// Pool membership rests on the parent alone, so moving an item out of its container would keep it
// from being reused.
std::vector<engine::Transform*>* TreesGeneration::PoolOf(const engine::Transform* item) {
  const engine::Transform* parent = item ? item->Parent() : nullptr;
  if (!parent) return nullptr;
  if (parent == trees) return &treesPool;
  if (parent == treesTrunkLeft) return &treesTrunkLeftPool;
  if (parent == treesTrunkRight) return &treesTrunkRightPool;
  return nullptr;
}

void TreesGeneration::GenerateTrees() {
  // With a height of 0 the cursor would never climb and every group would land on the same spot.
  if (treesModeGroupHeight < 1) return;
  for (;;) {
    // Placing comes before the count is tested, so a call can add a group even when enough items
    // already stand.
    const bool placed = PlaceGroup();
    const int recycled = CheckTreesPool();
    if (static_cast<int>(activePool.size()) >= treesModeMinActivePool) return;
    // A pass that places nothing and recycles nothing would repeat itself for ever.
    if (!placed && recycled == 0) return;
  }
}

// With a group height of 60, the first group stands at 0 and leaves the cursor at 30; the next
// goes to 60, then 120. With the knife at 0 and a spawn distance of 90, 60 is within reach and 120
// is refused.
bool TreesGeneration::PlaceGroup() {
  const float half = static_cast<float>(treesModeGroupHeight) * 0.5f;
  engine::Transform* group = nullptr;
  float v = 0;
  if (!prevPosTrees) {
    group = treesPoolStart;
  } else {
    v = *prevPosTrees + half;
    if (v == 0) {
      group = treesPoolStart;
    } else {
      if (treesPool.empty() || v > KnifeY() + static_cast<float>(treesModeSpawnDistance)) return false;
      group = treesPool[static_cast<size_t>(engine::Random::Main().Range(0, static_cast<int>(treesPool.size())))];
    }
  }
  if (!group) return false;
  // The start group may also be in treesPool; unless it is taken out, a later random pick could
  // move it while it is standing.
  if (auto it = std::find(treesPool.begin(), treesPool.end(), group); it != treesPool.end()) treesPool.erase(it);
  activePool.push_back(group);
  group->SetPosition({0, v, 0});
  // This must precede PlaceTrunks, which reads the cursor to recognise the group at height 0.
  prevPosTrees = v + half;
  // CheckTreesPool raises the count after every pass, so this runs only on the first pass after
  // creation or a clear.
  if (genCountTrees == 0) {
    FirstGeneration(group->ChildCount() > 0 ? group->GetChild(0) : group);
    SetShown(treesBg, true);
    SetShown(treesLight, true);
    PlaceFlag();
  }
  SetShown(group, true);
  PlaceTrunks(treesTrunkLeftPool, v);
  PlaceTrunks(treesTrunkRightPool, v);
  return true;
}

// Each trunk gets a random height within its own slice, which spreads them out. For y 60, height
// 60 and offset 4 the span is 64 to 116, so four trunks get slices of 13. At y 0 the start rises
// from 4 to 16 and the slices shrink to 10. An empty pool ends the row early.
void TreesGeneration::PlaceTrunks(std::vector<engine::Transform*>& pool, float y) {
  const float groupHeight = static_cast<float>(treesModeGroupHeight);
  const float offset = static_cast<float>(treesModeTrunksOffset);
  float start = y + offset;
  // The start group's branches begin higher, clear of the weapon's start spot.
  if (prevPosTrees && *prevPosTrees == groupHeight * 0.5f) start += 0.2f * groupHeight;
  engine::Random& random = engine::Random::Main();
  const int n = random.Range(1, 5);
  const float slice = (y + groupHeight - offset - start) / static_cast<float>(n);
  for (int i = 0; i < n && !pool.empty(); ++i) {
    const float height = random.Range(start + static_cast<float>(i) * slice, start + static_cast<float>(i + 1) * slice);
    const size_t index = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
    engine::Transform* trunk = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    activePool.push_back(trunk);
    const engine::Vector3 p = trunk->Position();
    trunk->SetPosition({p.x, height, p.z});
    SetShown(trunk, true);
  }
}

int TreesGeneration::CheckTreesPool() {
  ++genCountTrees;
  const float knifeY = KnifeY();
  const float reset = static_cast<float>(treesModeResetDistance);
  int recycled = 0;
  auto far = [&](engine::Transform* item) {
    // With a reset distance of 90 and the knife at 200, an item at 100 is recycled and one at 110
    // stays.
    if (item->Position().y + reset >= knifeY) return false;
    // Left where it stands until it is placed again.
    if (std::vector<engine::Transform*>* pool = PoolOf(item)) pool->push_back(item);
    // Items without a pool count too, since they also leave activePool and GenerateTrees needs to
    // know that something changed.
    ++recycled;
    return true;
  };
  activePool.erase(std::remove_if(activePool.begin(), activePool.end(), far), activePool.end());
  return recycled;
}

// The stored height is in points, so 37.8 with a ratio of 2 puts the flag at 75.6, while its label
// drops the fraction and reads 37.
void TreesGeneration::PlaceFlag() {
  const GameManager* gm = gameManager ? gameManager : ServiceProvider::GameManager();
  if (!gm || !gm->pdCollector || !treesFlag) return;
  const float h = gm->TreesFlagHeight();
  // Written as a negation so that a NaN height is refused as well.
  if (!(h >= 1)) return;
  const engine::Vector3 p = treesFlag->Position();
  treesFlag->SetPosition({p.x, h * HeightRatio(), p.z});
  if (!flagText) flagText = FirstTextMesh(treesFlag);
  if (flagText) flagText->SetText(std::to_string(static_cast<int>(h)));
  SetShown(treesFlag, true);
}

void TreesGeneration::FirstGeneration(engine::Transform* tr) { EventManager::FirstGeneration(tr); }

void TreesGeneration::SetFlagPos(engine::Vector3 pos) { treesFlagPos = pos.y / HeightRatio(); }

void TreesGeneration::SaveFlagPos() {
  GameManager* gm = ServiceProvider::GameManager();
  if (!gm || !gm->pdCollector) return;
  if (treesFlagPos > gm->TreesFlagHeight()) gm->SetTreesFlagHeight(treesFlagPos);
}

}  // namespace thunk
