// The Endless row in the whole scene: the first chunk, topping up after landings, the
// platform counting and the recycling of what lies behind.
#include <gtest/gtest.h>

#include "EndlessFixture.h"
#include "doubles/RecordingAchivmentsControl.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/physics/Collider.h"
#include "play/PlatformControl.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestsControl.h"

namespace {

using EndlessRowTest = test::EndlessTest;

TEST_F(EndlessRowTest, AFreshLevelStartsWithTheFirstChunkAndTheWeaponOnItsFirstPlatform) {
  thunk::EndlessGeneration& g = Endless();
  // The first chunk counts towards genCountEndless, so the count can't be below its length. It may
  // be above it if the row has already been topped up.
  ASSERT_GE(g.genCountEndless, g.endlessTutorData.Length());
  for (int i = 0; i < g.endlessTutorData.Length(); ++i) {
    const thunk::EndlessObject& entry = g.endlessTutorData[i];
    EXPECT_TRUE(entry.obj->ActiveSelf());
    EXPECT_EQ(entry.obj->GetTransform().Position(), entry.pos);
    // Compared by address, so another platform with the same look can't pass. at() throws if the
    // row is shorter than the chunk.
    EXPECT_EQ(RowPlatforms().at(static_cast<size_t>(i)), &entry.obj->GetTransform()) << "in layout order";
  }
  EXPECT_EQ(g.activePoolEndless[0], &g.endlessTutorData[0].obj->GetTransform());
  EXPECT_EQ(g.lastEndlessThrustedPlatform, &g.endlessTutorData[0].obj->GetTransform());
  const engine::Vector3 at = Knife().GetTransform().Position(), spawn = g.endlessTutorData[0].pos;
  EXPECT_NEAR(at.x, spawn.x, 1e-3f);
  EXPECT_NEAR(at.y, spawn.y, 1e-3f);
  // The pool keeps coins and platforms in one list. Index 0 is the first platform and index 1 a
  // coin, so the second platform comes later than index 1.
  EXPECT_EQ(g.activePoolEndless[1]->Parent(), g.endlessCoins) << "platform 1 always gets its coin, placed before it";
  g.TestOverlap();
}

TEST_F(EndlessRowTest, ALandingTwoAheadCountsTwoAndTopsTheRowUp) {
  thunk::EndlessGeneration& g = Endless();
  auto& achievements = Recorded<test::RecordingAchivmentsControl>(thunk::AchivmentsControl::Instance());
  auto& quests = Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  // Read before the landing because only the increase is under test, not the starting value.
  const int progress = g.GetDistanceToGoldenBug();
  engine::Transform* third = &g.endlessTutorData[2].obj->GetTransform();
  engine::Collider* col = third->GetGameObject().GetComponent<engine::Collider>();
  // The weapon stands on entry 0, so a landing on entry 2 is worth 2 - 0 = 2. This event alone
  // does the counting.
  thunk::EventManager::NewThrust(col, true);
  EXPECT_EQ(g.EndlessThrustRange(), 2);
  EXPECT_EQ(g.GetDistanceToGoldenBug(), progress + 2);
  EXPECT_EQ(achievements.endlessRanges, std::vector<int>{2});
  EXPECT_EQ(quests.Steps(38), 1) << "the range quest";
  thunk::EventManager::NewThrust(col, false);
  EXPECT_EQ(g.EndlessThrustRange(), 2) << "the same platform again counts nothing";
  EXPECT_EQ(g.GetDistanceToGoldenBug(), progress + 2);

  thunk::EventManager::KnifeThrusted(third->Position(), true);
  EXPECT_GE(static_cast<int>(g.activePoolEndless.size()), g.endlessModeMinActivePool);
  EXPECT_TRUE(g.endlessLight->GetGameObject().ActiveSelf());
  std::vector<engine::Transform*> row = RowPlatforms();
  // Starting at the chunk's length makes the first pair the last laid-out platform and the first
  // drawn one. Gaps inside the chunk are not held to the minimum.
  for (size_t i = static_cast<size_t>(g.endlessTutorData.Length()); i < row.size(); ++i) {
    auto* a = row[i - 1]->GetGameObject().GetComponent<thunk::PlatformControl>();
    auto* b = row[i]->GetGameObject().GetComponent<thunk::PlatformControl>();
    // Positions are centres, so half of each width comes off. With centres at 30 and 48 and widths
    // 8 and 6, the gap is (48 - 3) - (30 + 4) = 11.
    const float gap = (row[i]->Position().x - b->width / 2) - (row[i - 1]->Position().x + a->width / 2);
    EXPECT_GE(gap, 10 - 1e-3f) << row[i]->GetGameObject().name;
    EXPECT_EQ(row[i]->Position().z, 0);
  }
  g.TestOverlap();
}

}  // namespace
