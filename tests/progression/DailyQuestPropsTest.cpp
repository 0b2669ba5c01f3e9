// The props that report daily quests, in their own levels: a weapon dropped armed onto each
// prop's landing face sticks there through the physics and the landing test, and advances the
// prop's quest (and no other quest of the day).
#include <gtest/gtest.h>

#include <string>

#include "QuestPropsFixture.h"
#include "engine/physics/Collider.h"

namespace {

class DailyQuestProps : public test::QuestPropsTest, public ::testing::WithParamInterface<test::PropCase> {};

TEST_P(DailyQuestProps, ALandingOnThePropAdvancesItsQuestOnly) {
  const test::PropCase c = GetParam();
  EnterWith(c);
  ASSERT_EQ(DayIds().front(), c.quest) << "the quest is in the catalogue";
  ASSERT_EQ(Manager().GetGeneratorMode(), c.mode);
  engine::Transform* prop = Prop(c);
  ASSERT_NE(prop, nullptr) << c.prop;
  PutInRow(c, prop);
  auto* trigger = prop->GetGameObject().GetComponentInChildren<thunk::DailyQuestThrustTrigger>();
  ASSERT_NE(trigger, nullptr) << c.prop << " carries the trigger";
  EXPECT_EQ(trigger->questName, c.questName);
  ASSERT_NE(trigger->thisCollider, nullptr);
  EXPECT_FALSE(trigger->thisCollider->IsTrigger()) << "it listens to the landing collider";

  LandOn(*trigger);
  ASSERT_FALSE(Knife().gameOver) << c.prop << ": the weapon sticks";
  EXPECT_EQ(Knife().prevThrustCollider.Get(), trigger->thisCollider) << "it stuck in the prop";
  EXPECT_EQ(Quest(0).progress, 1) << c.prop;
  EXPECT_EQ(Quest(1).progress, 0);
  EXPECT_EQ(Quest(2).progress, 0);

  // Thrown up and caught on the same prop again: not a new platform, no step.
  Drop(Knife().GetTransform().Position() + engine::Vector3{0, 5, 0});
  ASSERT_FALSE(Knife().gameOver);
  EXPECT_EQ(Quest(0).progress, 1) << "a landing back on the prop is not on a new platform";
}

INSTANTIATE_TEST_SUITE_P(Props, DailyQuestProps, ::testing::ValuesIn(test::kQuestProps),
                         [](const ::testing::TestParamInfo<test::PropCase>& info) {
                           return std::string(info.param.prop);
                         });

}  // namespace
