// The golden-rush banner in the whole main scene: "enter" swells the ribbon in, holds and
// fades it away; a mode switch hides it at once.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/animation/Animator.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GoldenRushControl.h"

namespace {

class GoldenRushBannerTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    Frames(5);
  }
  thunk::GoldenRushControl& Banner() { return *Play().goldenRushControl; }
  engine::GameObject& Ribbon() { return Banner().GetTransform().Find("Ribbon")->GetGameObject(); }
};

TEST_F(GoldenRushBannerTest, EnterShowsTheRibbonForAWhileAndASwitchHidesItAtOnce) {
  ASSERT_TRUE(Banner().anim);
  EXPECT_FALSE(Ribbon().ActiveSelf());
  EXPECT_EQ(Ribbon().GetComponent<engine::SpriteRenderer>()->GetSprite()->name, "GoldenRushBanner");

  Banner().SetGoldenRush();
  Frames(3);
  EXPECT_TRUE(Ribbon().ActiveSelf());
  Frames(30);  // past the swell
  EXPECT_NEAR(Ribbon().GetTransform().LocalScale().x, 1, 0.05f);
  EXPECT_GT(Ribbon().GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.95f);
  Frames(150);  // held, then faded
  EXPECT_FALSE(Ribbon().ActiveSelf());

  Banner().SetGoldenRush();
  Frames(20);
  ASSERT_TRUE(Ribbon().ActiveSelf());
  thunk::EventManager::SwitchMode(thunk::GameMode::Endless);
  Frames(3);
  EXPECT_FALSE(Ribbon().ActiveSelf());
}

}  // namespace
