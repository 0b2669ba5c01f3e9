// The Trees climb in the main scene: how groups and branches are stacked, placed within reach
// and recycled, the rebuild after a fall, the best-height flag, and the branch shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../play/PlayFixture.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/Transform.h"
#include "engine/render/TextMesh.h"
#include "modes/trees/TreesGeneration.h"
#include "modes/trees/TreesTrunksControl.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;

// Exercises the generator that stacks tree groups and branches for the climb, and the shake of the
// branches on a landing. The tests set the weapon's height, then trigger placing through events or
// by calling Continue and GenerateTrees themselves, and inspect activePool. That pool mixes groups
// and branches in placement order, and the helpers here tell them apart by tag. Because groups are
// stacked upward, the last height from GroupHeights is the top of the level.
class TreesLevelTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    Manager().SetNewMode(GameMode::Trees);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), GameMode::Trees);
  }
  thunk::TreesGeneration& Trees() { return *thunk::ServiceProvider::TreesGeneration(); }
  // Converted to float once here, so the height sums and slices in the tests are not integer
  // arithmetic.
  float H() { return static_cast<float>(Trees().treesModeGroupHeight); }
  void KnifeAt(float y) {
    engine::Vector3 p = Knife().GetTransform().Position();
    Knife().GetTransform().SetPosition({p.x, y, p.z});
  }
  static bool IsGroup(const engine::Transform* t) { return t->GetGameObject().CompareTag("Trees"); }
  // Keeps the order of the pool, so front() is the oldest group standing and back() the newest;
  // the tests rely on this instead of sorting.
  std::vector<float> GroupHeights() {
    std::vector<float> out;
    for (engine::Transform* t : Trees().activePool)
      if (IsGroup(t)) out.push_back(t->Position().y);
    return out;
  }
  int Groups() { return static_cast<int>(GroupHeights().size()); }
};

TEST_F(TreesLevelTest, EveryBuildStacksFromTheStartGroupWithOneBranchInEachSlice) {
  // The number of branches on a side varies between 1 and 4, so several builds are checked instead
  // of one.
  for (int build = 0; build < 6; ++build) {
    SCOPED_TRACE(build);
    EventManager::Restart();
    Frames(2);
    const auto& active = Trees().activePool;
    ASSERT_FALSE(active.empty());
    EXPECT_EQ(active.front(), Trees().treesPoolStart) << "the start group comes first";
    EXPECT_FLOAT_EQ(active.front()->Position().y, 0);
    EXPECT_EQ(Knife().GetTransform().Position(), Trees().treesPoolStart->GetChild(0)->Position())
        << "the weapon stands on the start spot";

    // Walk the pool in placement order: a group, then its left and its right branches.
    const float offset = static_cast<float>(Trees().treesModeTrunksOffset);
    // Grows by one group height per group found, so a gap, an overlap or a group out of order
    // shows up at once.
    float expectedY = 0;
    for (size_t i = 0; i < active.size();) {
      ASSERT_TRUE(IsGroup(active[i]));
      const float y = active[i]->Position().y;
      EXPECT_FLOAT_EQ(y, expectedY) << "groups stand one group height apart";
      expectedY += H();
      ++i;
      // The order left, then right matters: the inner loop ends at the first item with another
      // parent, so swapped sides would give an empty list and fail the count.
      for (engine::Transform* side : {Trees().treesTrunkLeft, Trees().treesTrunkRight}) {
        std::vector<float> heights;
        while (i < active.size() && active[i]->Parent() == side) heights.push_back(active[i++]->Position().y);
        const int n = static_cast<int>(heights.size());
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 4);
        // Branches keep the trunk offset from both ends of a group, and the start group leaves a
        // further fifth of its height free at the bottom. If H were 100 and the offset 5, two
        // branches in the start group would fall in 25 to 60 and 60 to 95, while the next group's
        // band would begin at 105.
        const float start = y + offset + (y == 0 ? 0.2f * H() : 0.0f);
        const float slice = (y + H() - offset - start) / static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
          EXPECT_GE(heights[k], start + static_cast<float>(k) * slice - 1e-3f) << "slice " << k << " of " << n;
          EXPECT_LE(heights[k], start + static_cast<float>(k + 1) * slice + 1e-3f) << "slice " << k << " of " << n;
        }
      }
    }
  }
}

TEST_F(TreesLevelTest, ClimbingPlacesWithinReachAndRecyclesFarBelow) {
  thunk::TreesGeneration& trees = Trees();
  const float reach = static_cast<float>(trees.treesModeSpawnDistance);
  for (float y = 0; y < 1200; y += 7) {
    KnifeAt(y);
    const int before = Groups();
    // Taken before Continue, so that groups above it afterwards are the ones this landing added.
    const float top = GroupHeights().empty() ? 0 : GroupHeights().back();
    trees.Continue({0, y, 0});
    const std::vector<float> heights = GroupHeights();
    ASSERT_FALSE(heights.empty());
    // The old top is allowed for because it may already stand above the weapon's reach; only new
    // groups are bound by y + reach.
    EXPECT_LE(heights.back(), std::max(top, y + reach)) << "never a group above the weapon's reach";
    // The limit of one group holds only while the active pool is at its minimum or above. Below
    // that, one landing may place several groups to fill it up.
    if (static_cast<int>(trees.activePool.size()) >= trees.treesModeMinActivePool && heights.back() > top) {
      EXPECT_LE(static_cast<int>(std::count_if(heights.begin(), heights.end(), [&](float h) { return h > top; })), 1)
          << "at " << y << ": one landing, at most one group while enough items stand (" << before << " before)";
    }
  }
  // The last step of the loop is at 1197, so a level that stopped growing on the way would fall
  // short of 1100.
  EXPECT_GT(GroupHeights().back(), 1100) << "a long climb never runs a pool dry";

  // An item exactly the reset distance below the weapon stays; a hair further it goes.
  const float reset = static_cast<float>(trees.treesModeResetDistance);
  // Searched by height because the pool also holds branches, and its first entry need not be the
  // lowest item.
  engine::Transform* lowest = *std::min_element(trees.activePool.begin(), trees.activePool.end(),
                                                [](auto* a, auto* b) { return a->Position().y < b->Position().y; });
  const float lowY = lowest->Position().y;
  // GenerateTrees takes no point and measures from the weapon, so the weapon is moved before each
  // call. The extra 0.01 further down is still well above float rounding at heights around 1000.
  KnifeAt(lowY + reset);
  trees.GenerateTrees();
  EXPECT_NE(std::find(trees.activePool.begin(), trees.activePool.end(), lowest), trees.activePool.end());
  KnifeAt(lowY + reset + 0.01f);
  trees.GenerateTrees();
  EXPECT_EQ(std::find(trees.activePool.begin(), trees.activePool.end(), lowest), trees.activePool.end());
  EXPECT_TRUE(lowest->GetGameObject().ActiveSelf()) << "a recycled item stays where it stands";
}

TEST_F(TreesLevelTest, PlacingEndsWhenNothingCanBePlacedOrRecycled) {
  thunk::TreesGeneration& trees = Trees();
  struct Case {
    const char* name;
    size_t groupsLeft;
    float knifeY;
  } cases[] = {{"no free group", 0, 0}, {"one free group", 1, 0}, {"the next group out of reach", 99, -1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventManager::Restart();
    Frames(2);
    // A minimum far above what the pools can supply keeps asking for more items, so the call has
    // to end for lack of a group or of reach.
    trees.treesModeMinActivePool = 1000;
    // Only ever shrinks the pool; an unguarded resize to 99 could pad a smaller one with empty
    // entries.
    if (trees.treesPool.size() > c.groupsLeft) trees.treesPool.resize(c.groupsLeft);
    KnifeAt(c.knifeY);
    trees.GenerateTrees();  // returns
    // Coming back from the call is the whole check; a loop that found no way out would hang here.
    SUCCEED();
  }
}

TEST_F(TreesLevelTest, AFallRebuildsFromTheBottomAndAReviveKeepsTheLevel) {
  thunk::TreesGeneration& trees = Trees();
  for (float y = 0; y < 400; y += 20) {
    KnifeAt(y);
    trees.Continue({0, y, 0});
  }
  // A copy, not a reference, so the comparison after the revive is against the level as it stood
  // before.
  const std::vector<engine::Transform*> high = trees.activePool;
  ASSERT_GT(GroupHeights().front(), 0) << "the bottom is recycled";
  EventManager::KnifeRevive();
  Frames(2);
  EXPECT_EQ(trees.activePool, high) << "a revive keeps the level";
  EventManager::Restart();
  Frames(2);
  EXPECT_EQ(trees.activePool.front(), trees.treesPoolStart);
  EXPECT_FLOAT_EQ(GroupHeights().front(), 0);
}

TEST_F(TreesLevelTest, TheFlagShowsTheStoredHeightFromOne) {
  thunk::TreesGeneration& trees = Trees();
  // The stored height is in score units and the flag stands in world units. With a ratio of 3, a
  // stored 12.7 puts the flag at 38.1, while its text drops the fraction and reads 12.
  const float ratio = Play().coordToHeightRatio;
  struct Case {
    float stored;
    bool shown;
    const char* text;
  } cases[] = {{0, false, ""}, {0.5f, false, ""}, {1, true, "1"}, {12.7f, true, "12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Manager().Data().treesFlagHeight = c.stored;
    EventManager::Restart();
    Frames(2);
    // The rebuild places the flag; a leave and a new start hide it first.
    trees.ResetGenerator();
    trees.GenerateStart();
    EXPECT_EQ(trees.treesFlag->GetGameObject().ActiveSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(trees.treesFlag->Position().y, c.stored * ratio);
    auto* text = trees.treesFlag->GetGameObject().GetComponentInChildren<engine::TextMesh>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), c.text);
  }
}

TEST_F(TreesLevelTest, AStickShakesOnlyItsSidesBranchesWithinFiftyOfTheLanding) {
  auto* shake = Trees().treesRootGo->GetComponent<thunk::TreesTrunksControl>();
  ASSERT_NE(shake, nullptr);
  // Branches of both sides at known heights around a landing at y 100.
  const float ys[] = {49, 50.5f, 100, 149.5f, 150};
  for (int i = 0; i < 5; ++i) {
    shake->leftTrunks[static_cast<size_t>(i)]->SetPosition({-8, ys[i], 0});
    shake->rightTrunks[static_cast<size_t>(i)]->SetPosition({8, ys[i], 0});
  }
  // The collider passed in decides the side: one from leftColliders shakes the left branches, and
  // the empty collider shakes the right ones.
  struct Case {
    engine::Collider* col;
    std::vector<engine::Transform*>* moved;
    std::vector<engine::Transform*>* still;
  } cases[] = {{shake->leftColliders[2], &shake->leftTrunks, &shake->rightTrunks},
               {&engine::Collider::Empty(), &shake->rightTrunks, &shake->leftTrunks}};
  for (const Case& c : cases) {
    // Holds the five positions of the moving side first and the five of the still side after them,
    // hence the index 5 + i below.
    std::vector<engine::Vector3> before;
    for (auto* list : {c.moved, c.still})
      for (int i = 0; i < 5; ++i) before.push_back((*list)[static_cast<size_t>(i)]->Position());
    // Two calls make one landing: NewThrust brings the collider that picks the side, and Thrust
    // brings the point whose height picks the branches.
    shake->NewThrust(c.col, true);
    shake->Thrust({0, 100, 0}, true);
    Frames(3);
    for (int i = 0; i < 5; ++i) {
      const bool near = i >= 1 && i <= 3;
      EXPECT_EQ((*c.moved)[static_cast<size_t>(i)]->Position() != before[static_cast<size_t>(i)], near) << ys[i];
      EXPECT_EQ((*c.still)[static_cast<size_t>(i)]->Position(), before[static_cast<size_t>(5 + i)]) << ys[i];
    }
    // Cut short by the next landing, the branches stand where they were.
    shake->NewThrust(c.col, true);
    // No frame runs between the second NewThrust and this check, so the call itself must put the
    // branches back; otherwise repeated landings would shift them for good.
    for (int i = 0; i < 5; ++i) EXPECT_EQ((*c.moved)[static_cast<size_t>(i)]->Position(), before[static_cast<size_t>(i)]);
    Frames(60);
    EXPECT_FALSE(shake->IsShaking());
  }
}

}  // namespace
