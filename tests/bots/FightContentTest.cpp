// The Fight levels as built in the main scene keep the content rules: the start, then 4 to 10
// platforms rising to the right, each with its sticking collider on the container's child
// itself, the goal the last of them with its win effect as first child; 1 to 4 coins worth 1
// to 5 on most levels; a bot weapon and a recording for every platform before the goal.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "engine/object/GameObject.h"
#include "modes/fight/FightCoinsControl.h"

namespace {

class FightContentTest : public test::BotsTest {};

TEST_F(FightContentTest, EveryLevelFollowsTheRulesAndHasItsBotAndRecording) {
  BootIntoFight();
  ASSERT_GE(Fight().levels.size(), 10u);
  int withCoins = 0;
  for (size_t i = 0; i < Fight().levels.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const thunk::FightGeneration::FightLevel& l = Fight().levels[i];
    engine::Transform* container = l.level->GetTransform().GetChild(0);
    const int n = container->ChildCount();
    EXPECT_GE(n, 5) << "the start and at least four platforms";
    EXPECT_LE(n, 11) << "a progress row holds 10 marks";
    EXPECT_EQ(l.startObject.Get(), &container->GetChild(0)->GetGameObject());
    for (int k = 0; k < n; ++k) {
      engine::Transform* p = container->GetChild(k);
      EXPECT_NE(p->GetGameObject().GetComponent<engine::Collider>(), nullptr) << "platform " << k;
      if (k > 0) {
        EXPECT_GT(p->Position().x, container->GetChild(k - 1)->Position().x) << "platform " << k;
      }
    }
    engine::Transform& goal = l.finalObjectCollider->GetTransform();
    EXPECT_EQ(&goal, container->GetChild(n - 1)) << "the goal is the last platform";
    ASSERT_GT(goal.ChildCount(), 0);
    EXPECT_EQ(goal.GetChild(0)->GetGameObject().name, "WinEffect");
    int coins = 0;
    for (engine::Transform* child : l.level->GetTransform().Children())
      if (auto* coin = child->GetGameObject().GetComponent<thunk::FightCoinsControl>()) {
        ++coins;
        EXPECT_GE(coin->cost, 1);
        EXPECT_LE(coin->cost, 5);
      }
    EXPECT_LE(coins, 4);
    withCoins += coins > 0;
    ASSERT_LT(i, Bots().bots.size());
    EXPECT_NE(Bots().bots[i].Get(), nullptr);
    ASSERT_LT(i, Bots().botsData.botsData.size());
    EXPECT_EQ(static_cast<int>(Bots().botsData.botsData[i].swipeValues.size()), n - 1);
  }
  EXPECT_GT(withCoins, static_cast<int>(Fight().levels.size()) / 2);
  // The player's weapon, every part, on layer 11.
  std::vector<engine::Transform*> open{&Knife().GetTransform()};
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    if (t->GetGameObject().GetComponent<engine::Collider>()) {
      EXPECT_EQ(t->GetGameObject().layer, 11) << t->GetGameObject().name;
    }
    for (engine::Transform* c : t->Children()) open.push_back(c);
  }
}

}  // namespace
