// The shadow knife in the whole main scene, thrown with real swipes and physics.
#include <gtest/gtest.h>

#include "SpecialWeaponsFixture.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "play/weapons/ShadowKnifeControl.h"

namespace {

constexpr int kShadowKnife = 46;
constexpr int kFrames2200ms = 130;  // 2.2 s at 59 frames a second, and a frame to spare

class ShadowKnifeTest : public test::SpecialWeaponsTest {
 protected:
  int Visible() {
    std::vector<engine::MeshRenderer*> renderers;
    Weapon().GetComponentsInChildren(renderers, true);
    int n = 0;
    for (auto* r : renderers) n += !r->Hidden();
    return n;
  }
  int Smoke(const char* name) {
    return Weapon().GetTransform().Find(name)->GetGameObject().GetComponent<engine::ParticleSystem>()->ParticleCount();
  }
};

TEST_F(ShadowKnifeTest, VanishesAfterAStickAndComesBackWithTheNextSwipe) {
  Use(kShadowKnife);
  const int all = Visible();
  ASSERT_GT(all, 0);
  Frames(kFrames2200ms);
  EXPECT_EQ(Visible(), all) << "nothing vanishes before the first throw";

  ASSERT_TRUE(ThrowToStick());
  Played();
  Frames(kFrames2200ms - 20);
  EXPECT_EQ(Visible(), all) << "still there 1.9 s after the stick";
  Frames(20);
  EXPECT_EQ(Visible(), 0) << "every renderer hidden 2.2 s after the stick";
  EXPECT_TRUE(Has(Played(), "rikiPuf"));
  EXPECT_GT(Smoke("ExitSmoke"), 0);

  Swipe(100, 450);
  EXPECT_EQ(Visible(), all) << "a swipe shows it at once";
  EXPECT_GT(Smoke("EnterSmoke"), 0);
}

TEST_F(ShadowKnifeTest, ASwipeWithinTheDelayCancelsTheVanishing) {
  Use(kShadowKnife);
  const int all = Visible();
  ASSERT_TRUE(ThrowToStick());
  Frames(60);
  Swipe(100, 450);
  // Whatever the new throw does, its own landing comes later and waits its own 2.2 s.
  Frames(kFrames2200ms - 60 - 8);
  EXPECT_EQ(Visible(), all);
}

// The Fight opponent drives its weapon's part through the contract, with an empty collider
// for a failed throw; a mode switch brings the weapon back and forgets the first throw.
TEST_F(ShadowKnifeTest, TheOpponentsCallsAndAModeSwitch) {
  Use(kShadowKnife);
  const int all = Visible();
  thunk::IKnivesActions* actions = Weapon().GetComponent<thunk::ShadowKnifeControl>();
  ASSERT_NE(actions, nullptr) << "the contract sits on the weapon's root";
  engine::Collider* none = &engine::Collider::Empty();
  actions->OnGameOver(none);
  Frames(kFrames2200ms);
  EXPECT_EQ(Visible(), all) << "not before a swipe";
  float force = 40;
  actions->OnKnifeSwiped(force);
  actions->OnGameOver(none);
  Frames(kFrames2200ms);
  EXPECT_EQ(Visible(), 0);
  actions->OnSwitchMode(thunk::GameMode::Endless);
  EXPECT_EQ(Visible(), all);
  EXPECT_FALSE(Part<thunk::ShadowKnifeControl>().ready);
  actions->OnKnifeThrusted({}, true);
  Frames(kFrames2200ms);
  EXPECT_EQ(Visible(), all) << "after a mode switch it waits for a swipe again";

  actions->OnKnifeSwiped(force);
  actions->OnKnifeThrusted({}, true);
  Frames(kFrames2200ms);
  ASSERT_EQ(Visible(), 0);
  Use(0);
  Use(kShadowKnife);
  EXPECT_EQ(Visible(), all) << "deactivation shows it";
}

}  // namespace
