// A frame of Fight level 0 drawn off-screen with the player's knife and the bot in flight:
// at both weapons' projected points the frame differs from the same frame with the weapons
// hidden. The shot is written as a PNG to the folder THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <cmath>

#include "BotsFixture.h"
#include "SceneShooter.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

namespace {

constexpr int kW = 540, kH = 960;

class BotScreenshot : public test::BotsTest {};

TEST_F(BotScreenshot, BothWeaponsShowInFlightWithTheBotAtDepthTwo) {
  test::SceneShooter shooter;
  ASSERT_TRUE(shooter.Init(world, kW, kH, 320)) << "no off-screen OpenGL context";
  BootIntoFight();
  AlwaysReplay(true);
  Bots().CheckDifficultyLevel();
  draws.lag = 0.5f;
  Frames(40);
  Bots().BotActivate();
  Frames(18);
  Swipe(130, 400, 6, 14);
  ASSERT_FALSE(Knife().thisRig->IsKinematic()) << "the player's knife flies";
  ASSERT_FALSE(Bot().thisRig->IsKinematic()) << "the bot flies";
  EXPECT_EQ(Bot().GetTransform().Position().z, thunk::BotControl::kRestDepth);
  engine::Image both;
  ASSERT_TRUE(shooter.Shoot(both, "fight-both-in-flight.png"));

  const engine::Camera& camera = *engine::Camera::Main();
  // The middle of each weapon's blade and handle, 3 units up its length.
  auto point = [&](engine::Transform& t) { return camera.WorldToScreenPoint(t.TransformPoint({0, 3, 0})); };
  const engine::Vector3 knife = point(Knife().GetTransform()), bot = point(Bot().GetTransform());
  Knife().GetGameObject().SetActive(false);
  Bot().GetGameObject().SetActive(false);
  world.Step(0);
  engine::Image bare;
  ASSERT_TRUE(shooter.Shoot(bare, "fight-bare.png"));
  auto differs = [&](const engine::Vector3& p) {
    int count = 0;
    for (int dy = -5; dy <= 5; ++dy)
      for (int dx = -5; dx <= 5; ++dx) {
        const int x = static_cast<int>(p.x) + dx, y = kH - 1 - static_cast<int>(p.y) + dy;
        const engine::Color a = both.Pixel(x, y), b = bare.Pixel(x, y);
        count += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
      }
    return count;
  };
  EXPECT_GT(differs(knife), 20) << "the player's knife at " << knife.x << ", " << knife.y;
  EXPECT_GT(differs(bot), 20) << "the bot at " << bot.x << ", " << bot.y;
}

}  // namespace
