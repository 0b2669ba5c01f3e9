// Frames of the play camera drawn off-screen at 9:16 (written as PNGs to the folder
// THUNK_SCREENSHOTS names, when set): Endless framing the next platform, Meditation at the top
// of its rise with the sky flare, and the square record picture after a Target record. In each
// the weapon's projected pixels differ from the frame drawn without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "MeditationRise.h"
#include "SceneShooter.h"
#include "doubles/RecordingScreenShooter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "core/EventManager.h"
#include "modes/endless/EndlessGeneration.h"
#include "play/CameraControl.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "play/RecordShootCameraControl.h"
#include "services/ScreenShooter.h"

namespace {

// Each test brings the booted scene to one state, lets frames run, then takes a picture with an
// object and one without it. The object's world position is projected through the camera that drew
// the picture, and the pixels that changed in a box near that point are counted. Projection counts
// rows from the bottom and images from the top, so y is flipped before pixels are read. Nothing
// steps the world between the two pictures, so the hidden object accounts for the difference.
constexpr int kW = 540, kH = 960;

// Pixels of a box around (cx, cy) (from the top left) that differ between two frames.
int Differing(const engine::Image& a, const engine::Image& b, int cx, int cy, int half) {
  int n = 0;
  // The box is half-open and clipped to the first image, so the second must be at least as large.
  // With half 40 it covers up to 80 x 80 = 6400 pixels; at cx = 10 the columns run from 0 to 49.
  for (int y = std::max(0, cy - half); y < std::min(a.height, cy + half); ++y)
    for (int x = std::max(0, cx - half); x < std::min(a.width, cx + half); ++x) {
      const engine::Color p = a.Pixel(x, y), q = b.Pixel(x, y);
      // The comparison adds 1 or 0. The three channel differences are summed first, so 0.03 in
      // each gives 0.09 and counts, while 0.08 in a single channel alone does not; alpha is
      // ignored.
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.08f;
    }
  return n;
}

class CameraScreenshot : public test::GameSceneTest {
 protected:
  void SetUp() override {
    // A failed assertion here ends SetUp and the test body is not run. The returning player's
    // records are stored before Boot so that the game starts with them.
    ASSERT_TRUE(shooter.Init(world, kW, kH, 320)) << "no off-screen OpenGL context";
    StoreReturningPlayer();
    Boot(10);
  }

  thunk::CameraControl& Camera() { return *thunk::ServiceProvider::CameraControl(); }
  thunk::KnifeControl& Knife() { return *Manager().gamePlayModule->GetCurrentKnifeControl(); }
  // The weapon's point on the frame, rows from the top.
  std::pair<int, int> OnScreen(engine::Vector3 world) {
    const engine::Vector3 p = Camera().cam->WorldToScreenPoint(world);
    // Projected y = 0 is the bottom row, 959 from the top.
    return {static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y)};
  }
  // Hides (or shows again) every renderer of an object and its children.
  static void Hide(engine::GameObject& object, bool hidden) {
    std::vector<engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers);
    // Only the renderers are switched; the object stays active and keeps its position.
    for (engine::Renderer* r : renderers) r->SetHidden(hidden);
  }
  // The frame, and the frame with the object hidden.
  void ShootWithAndWithout(engine::GameObject& object, const std::string& png, engine::Image& with,
                           engine::Image& without) {
    // ASSERT_TRUE can only return from a void function, so the images come back through
    // references.
    ASSERT_TRUE(shooter.Shoot(with, png));
    Hide(object, true);
    ASSERT_TRUE(shooter.Shoot(without, "without-" + png));
    Hide(object, false);
  }

  test::SceneShooter shooter;
};

TEST_F(CameraScreenshot, EndlessFramesTheNextPlatform) {
  Manager().SetNewMode(thunk::GameMode::Endless);
  Frames(40);
  thunk::EndlessGeneration& endless = *thunk::ServiceProvider::EndlessGeneration();
  ASSERT_GE(endless.endlessTutorData.Length(), 2);
  // Entry 1 is the next platform and entry 0 the one the weapon stands on. They must be more than
  // 540 / 5 = 108 pixels apart.
  const auto [px, py] = OnScreen(endless.endlessTutorData[1].obj->GetTransform().Position());
  const auto [sx, sy] = OnScreen(endless.endlessTutorData[0].obj->GetTransform().Position());
  EXPECT_GT(px, sx + kW / 5) << "the next platform lies well ahead of the weapon's";
  EXPECT_GT(sx, 0);
  EXPECT_LT(px, kW - 20);
  EXPECT_GT(py, kH / 2) << "the row stands in the lower half";
  EXPECT_LT(py, kH - 60) << "above the down bar";
  engine::Image with, without;
  ShootWithAndWithout(Knife().GetGameObject(), "camera-endless.png", with, without);
  const auto [wx, wy] = OnScreen(Knife().GetTransform().Position());
  // The box is centred 20 rows above the projected point, so it spans rows wy - 60 to wy + 19.
  EXPECT_GT(Differing(with, without, wx, wy - 20, 40), 80) << "the weapon stands out";
}

TEST_F(CameraScreenshot, MeditationAtTheTopOfTheRiseShowsTheFlare) {
  thunk::KnifeControl& knife = Knife();
  test::ShootUpThroughTheRiseHeight(knife);
  Frames(2);
  // The throw's speed is cleared before the weapon is placed, so it does not carry on from the new
  // position. The 60 frames then give the camera and flare time to follow.
  knife.thisRig->SetVelocity({0, 0, 0});
  knife.GetTransform().SetPosition({-6, 36, 0});
  Frames(60);
  // Full opacity is required first, because the flare's pixel count below depends on it.
  ASSERT_EQ(Camera().FlareAlpha(), 255);
  engine::Image with, without;
  ShootWithAndWithout(knife.GetGameObject(), "camera-meditation-rise.png", with, without);
  const auto [wx, wy] = OnScreen(knife.GetTransform().Position());
  EXPECT_GT(Differing(with, without, wx, wy - 20, 40), 80) << "the weapon stands out";
  ShootWithAndWithout(Camera().mediationFlare->GetGameObject(), "camera-meditation-flare.png", with, without);
  const auto [fx, fy] = OnScreen(Camera().mediationFlare->GetTransform().Position());
  EXPECT_GT(Differing(with, without, fx, fy, 40), 1000) << "the flare glows";
}

TEST_F(CameraScreenshot, TheRecordPictureIsSquareAndShowsTheWeapon) {
  Manager().SetNewMode(thunk::GameMode::Target);
  Frames(40);
  Manager().FullRecordTakeScreenshoot(7);
  auto& recorder = Recorded<test::RecordingScreenShooter>(thunk::ServiceProvider::ScreenShooter());
  // The qualified name bypasses the double's override and runs the real method. Passing true
  // delays the picture, hence no shot until the frames below have run; passing false takes it at
  // once.
  recorder.ScreenShooter::TakeScreenshoot(true);
  EXPECT_EQ(recorder.Shots(), 0) << "it waits first";
  Frames(31);
  ASSERT_EQ(recorder.Shots(), 1);
  engine::Image with, without;
  // Read before the second call, since both pictures are fetched through Picture().
  ASSERT_TRUE(recorder.Picture().ReadPixels(with));
  EXPECT_EQ(with.width, thunk::ScreenShooter::kPictureSize);
  EXPECT_EQ(with.height, thunk::ScreenShooter::kPictureSize);
  Hide(Knife().GetGameObject(), true);
  recorder.ScreenShooter::TakeScreenshoot(false);
  ASSERT_TRUE(recorder.Picture().ReadPixels(without));
  Hide(Knife().GetGameObject(), false);
  if (const char* folder = std::getenv("THUNK_SCREENSHOTS")) engine::Png::Write(std::string(folder) + "/camera-record.png", with);
  const engine::Camera& record = *thunk::ServiceProvider::RecordShootCameraControl()->cam;
  // This picture comes from the record camera and is kPictureSize high, so OnScreen, which uses
  // the play camera and kH, would give the wrong point.
  const engine::Vector3 p = record.WorldToScreenPoint(Knife().GetTransform().Position());
  const int side = thunk::ScreenShooter::kPictureSize;
  EXPECT_GT(Differing(with, without, static_cast<int>(p.x), side - 1 - static_cast<int>(p.y) - 10, 40), 60);
}

}  // namespace
