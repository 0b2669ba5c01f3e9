// A frame of the whole game drawn off-screen before and during a Meditation golden rush: the
// weapon's own pixels turn gold in the rush. The shots are written as PNGs to the folder
// THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "SceneShooter.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"

namespace {

constexpr int kW = 540, kH = 960;

class GoldenRushScreenshot : public test::GameSceneTest {};

TEST_F(GoldenRushScreenshot, TheWeaponIsGoldDuringARush) {
  test::SceneShooter shooter;
  ASSERT_TRUE(shooter.Init(world, kW, kH, 320)) << "no off-screen OpenGL context";
  StoreReturningPlayer();
  Boot(10);
  thunk::GamePlayModule& play = *Manager().gamePlayModule;
  ASSERT_NE(play.GetCurrentKnifeControl(), nullptr);

  // Gold-looking pixels in a box around the weapon's point on screen.
  auto goldAround = [&](const char* name) {
    engine::Image shot;
    EXPECT_TRUE(shooter.Shoot(shot, std::string(name) + ".png"));
    const engine::Vector3 at =
        engine::Camera::Main()->WorldToScreenPoint(play.GetCurrentKnifeControl()->GetTransform().Position());
    int gold = 0;
    for (int y = static_cast<int>(at.y) - 40; y < static_cast<int>(at.y) + 40; ++y)
      for (int x = static_cast<int>(at.x) - 40; x < static_cast<int>(at.x) + 40; ++x) {
        if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
        const engine::Color c = shot.Pixel(x, kH - 1 - y);
        gold += c.r > 0.45f && c.g > 0.55f * c.r && c.g < 0.9f * c.r && c.b < 0.45f * c.r;
      }
    return gold;
  };
  Frames(2);
  const int before = goldAround("before-rush");
  play.SetGoldenRushImmediately();
  ASSERT_TRUE(play.InZenCombo);
  Frames(2);
  const int during = goldAround("rush");
  EXPECT_GT(during, 60) << "the weapon's pixels are gold";
  EXPECT_GT(during, before + 50) << "and were not before";
}

}  // namespace
