// A frame of the whole game drawn off-screen with a flying "+2" and the rush banner: the
// glyphs of the number picture show inside its rectangle on screen, the ribbon is gold. The shot is written as a PNG to the
// folder THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "SceneShooter.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/object/Transform.h"
#include "play/GamePlayModule.h"
#include "play/GoldenRushControl.h"
#include "play/PointsControl.h"

namespace {

constexpr int kW = 540, kH = 960;

class FlyingPointsScreenshot : public test::GameSceneTest {};

TEST_F(FlyingPointsScreenshot, AFlyingTwoShowsItsGlyphsInItsRectUnderTheRushBanner) {
  test::SceneShooter shooter;
  ASSERT_TRUE(shooter.Init(world, kW, kH, 320)) << "no off-screen OpenGL context";
  StoreReturningPlayer();
  Boot(10);

  thunk::PointsControl& points = *Manager().gamePlayModule->pointsControl;
  points.SpawnText({-10, -10, 0}, {-10, -10, 0}, 0, 2, thunk::PoinsType::Thrust, thunk::GameMode::Meditation);
  const thunk::MovingPoint& point = points.entries[static_cast<size_t>(points.activePoints.back())];
  Manager().gamePlayModule->goldenRushControl->SetGoldenRush();
  Frames(12);  // popped up, not yet gone
  ASSERT_TRUE(point.object->ActiveSelf());

  engine::Image shot;
  ASSERT_TRUE(shooter.Shoot(shot, "points.png"));

  // The number picture's rectangle on screen: its pivot is at its right middle.
  const engine::Sprite& sprite = *point.pointSprite->GetSprite();
  EXPECT_EQ(sprite.name, "+2");
  const engine::Camera& camera = *engine::Camera::Main();
  const engine::Vector3 at = point.transform->Position();
  const float scale = point.transform->LossyScale().x;
  const float w = sprite.width / sprite.pixelsPerUnit * scale, h = sprite.height / sprite.pixelsPerUnit * scale;
  const engine::Vector3 a = camera.WorldToScreenPoint(at + engine::Vector3{-w, -h / 2, 0});
  const engine::Vector3 b = camera.WorldToScreenPoint(at + engine::Vector3{0, h / 2, 0});
  int white = 0, dark = 0;
  for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
    for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
      const engine::Color c = shot.Pixel(x, kH - 1 - y);
      white += c.r > 0.93f && c.g > 0.93f && c.b > 0.93f;
      dark += c.r < 0.3f && c.g < 0.25f && c.b < 0.2f;
    }
  EXPECT_GT(white, 60) << "the glyphs' fill";
  EXPECT_GT(dark, 60) << "their outline";

  // The rush banner rides with the camera: gold at its middle row.
  const engine::Vector3 banner =
      camera.WorldToScreenPoint(Manager().gamePlayModule->goldenRushControl->GetTransform().Position());
  int gold = 0;
  for (int x = static_cast<int>(banner.x) - 150; x < static_cast<int>(banner.x) + 150; ++x) {
    const engine::Color c = shot.Pixel(x, kH - 1 - static_cast<int>(banner.y) - 25);
    gold += c.r > 0.8f && c.g > 0.55f && c.g < 0.9f && c.b < 0.45f;
  }
  EXPECT_GT(gold, 100) << "the gold ribbon";
}

}  // namespace
