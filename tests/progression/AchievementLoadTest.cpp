// Loading the achievement list and the saved states: short, exact and long saved lists, a
// broken list entry, a weapon reward that is not an achievement weapon, unlocks before load.
#include <gtest/gtest.h>

#include "AchievementsFixture.h"
#include "engine/log/Log.h"
#include "progression/AchivmentsItems.h"

namespace {

using thunk::AchivmentState;

// Checks how the achievement list is parsed and how saved states are fitted to it. The fixture
// tests boot a player with a prepared record, then compare the states in the list with what an
// unlock writes back. The two plain tests need no scene: one parses a small list with deliberate
// errors, the other checks the rules that the shipped list has to keep for the counters to work.
class AchievementLoadTest : public test::AchievementsTest {};

// The parameter is the number of states in the saved record, which may be shorter or longer than
// the list of 60.
class AchievementSavedListTest : public test::AchievementsTest, public ::testing::WithParamInterface<int> {};

TEST_P(AchievementSavedListTest, LoadsAndALongListKeepsItsTailThroughASave) {
  const int saved = GetParam();
  engine::Json states = engine::Json::array();
  // Index 1 is Rewarded, which shows that saved values are really read. Entries from 60 on hold 0,
  // unlike the Closed 1 used before them, so a tail that was refilled with Closed would be
  // noticed.
  for (int i = 0; i < saved; ++i) states.push_back(i == 1 ? 2 : i >= 60 ? 0 : 1);
  BootPlayer(thunk::GameManager::kFinishedState, {{"achivmentStates", states}});
  Frames(2);
  ASSERT_TRUE(Screen().Loaded());
  EXPECT_EQ(Screen().GetAchievementsCount(), 60);
  EXPECT_EQ(State(1), saved > 1 ? AchivmentState::Rewarded : AchivmentState::Closed);
  // With 59 saved states this is the first index without one, and it must come out Closed.
  EXPECT_EQ(State(59), AchivmentState::Closed);
  // Unlocking an achievement is what triggers the save whose result is examined below.
  Screen().NewAchivment(4, false);
  const engine::Json stored = StoredRecord("save1")["achivmentStates"];
  // A short list is filled up to 60 and a long one keeps its length: 0 and 59 become 60, while 62
  // stays 62.
  ASSERT_EQ(stored.size(), static_cast<size_t>(std::max(saved, 60)));
  EXPECT_EQ(stored[4], 0);
  EXPECT_EQ(stored[1], saved > 1 ? 2 : 1);
  if (saved == 62) {
    EXPECT_EQ(stored[60], 0) << "the extra entries are written back untouched";
    EXPECT_EQ(stored[61], 0);
  }
}

// No saved states, one too few, an exact fit, and two too many.
INSTANTIATE_TEST_SUITE_P(Lengths, AchievementSavedListTest, ::testing::Values(0, 59, 60, 62));

TEST_F(AchievementLoadTest, UnlocksBeforeTheLoadAreIgnored) {
  BootPlayer();
  Frames(2);
  // No frame runs between creating this second manager and calling it, so its list is not loaded
  // yet. The scene's own manager is a separate object.
  auto* early = world.CreateGameObject("EarlyAchievements")->AddComponent<thunk::AchivmentsManager>();
  early->NewAchivment(4, true);
  EXPECT_FALSE(early->State(4).has_value());
  EXPECT_FALSE(early->Target(4).has_value());
  EXPECT_EQ(State(4), AchivmentState::Closed) << "the scene's list is untouched";
  EXPECT_EQ(StoredState(4), -1) << "nothing saved";
}

TEST(AchivmentsItemsTest, ABrokenEntryKeepsItsIndexAndAForeignWeaponRewardIsRefused) {
  engine::LogCapture log;
  const engine::Json json = {
      {"availableColor", {255, 0, 0, 255}},
      {"nonAvailableColor", "grey"},
      {"list",
       {{{"name", "a_0"}, {"reward", 10}, {"target", 5}},
        {{"reward", 10}},
        {{"name", "a_2"}, {"rewardType", "Knife"}, {"reward", 7}},
        {{"name", "a_3"}, {"rewardType", "Knife"}, {"reward", 102}, {"descriptionFontStyle", "Italic"}}}}};
  // The callback decides which weapons may be a reward: 102 is accepted and 7 refused.
  const thunk::AchivmentsItems items = thunk::AchivmentsItems::FromJson(json, [](int index) { return index >= 102 && index <= 113; });
  // The broken entry stays in the list as invalid. Saved states are matched by index, so dropping
  // it would shift the state of every later achievement.
  ASSERT_EQ(items.Length(), 4);
  EXPECT_TRUE(items.Item(0).valid);
  EXPECT_EQ(items.Item(0).target, 5);
  EXPECT_FALSE(items.Item(1).valid) << "no name";
  EXPECT_FALSE(items.Item(2).rewardValid) << "weapon 7 is no achievement weapon";
  EXPECT_TRUE(items.Item(3).rewardValid);
  EXPECT_EQ(items.Item(3).descriptionFontStyle, thunk::DescriptionFontStyle::Italic);
  EXPECT_EQ(items.availableColor, engine::Color::FromBytes(255, 0, 0, 255));
  EXPECT_TRUE(log.ContainsPrefix("[AchivmentsItems] nonAvailableColor"));
  EXPECT_TRUE(log.ContainsPrefix("[AchivmentsItems] entry 1 is never unlocked"));
  EXPECT_TRUE(log.ContainsPrefix("[AchivmentsItems] entry 2: weapon 7"));
}

TEST(AchivmentsItemsTest, TheShippedListHasSixtyRisingGroupsAndElevenWeaponRewardsAtLeast) {
  // There is no boot in this test, so the data folder has to be set before Load.
  engine::Resources::SetDataRoot(THUNK_TEST_DATA);
  const thunk::AchivmentsItems items = thunk::AchivmentsItems::Load({});
  ASSERT_EQ(items.Length(), 60);
  int knives = 0;
  for (const thunk::Achivment& a : items.list) {
    EXPECT_TRUE(a.valid) << a.name;
    knives += a.rewardType == thunk::RewardType::Knife;
  }
  // Achievement 22 opens at eleven taken weapon rewards, so a list with fewer could not open it.
  EXPECT_GE(knives, 11);
  // Each group shares one counter. Strictly rising targets let that counter open its members one
  // after another.
  for (const std::vector<int>& group : std::vector<std::vector<int>>{{0, 1, 2, 3}, {8, 23, 24, 25}, {9, 38, 39, 40}, {10, 26, 27, 28},
                                                                     {11, 32, 33}, {29, 30, 31}, {35, 36, 37}, {42, 43, 44, 45},
                                                                     {46, 47, 48, 49}, {50, 51, 52}, {56, 57, 58, 59}})
    for (size_t i = 1; i < group.size(); ++i) EXPECT_LT(items.Item(group[i - 1]).target, items.Item(group[i]).target) << group[i];
  // 59 has the highest target of its group, as checked above, so this bound holds for 56 to 58 as
  // well.
  EXPECT_LE(items.Item(59).target, 11) << "within the Boom level list";
}

}  // namespace
