// The props test level drawn off-screen at 9:16 (written as PNGs to the folder
// THUNK_SCREENSHOTS names, when set): each prop's pixels differ from the frame drawn without
// the props.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "SceneShooter.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "play/CameraControl.h"
#include "scene/PropsBuilder.h"

namespace {

// Draws the same scene twice, without and then with the props test level, and compares a small
// window of pixels around each prop. The first shot has to be taken before the level is built,
// since it is the reference for every comparison.
constexpr int kW = 540, kH = 960;

int Differing(const engine::Image& a, const engine::Image& b, int cx, int cy, int half) {
  int n = 0;
  // The window is clipped to the image, so a prop that lies wholly off-screen yields 0 and fails
  // the check.
  for (int y = std::max(0, cy - half); y < std::min(a.height, cy + half); ++y)
    for (int x = std::max(0, cx - half); x < std::min(a.width, cx + half); ++x) {
      const engine::Color p = a.Pixel(x, y), q = b.Pixel(x, y);
      // The three channel differences are summed before the comparison: 0.03 in each gives 0.09
      // and counts, 0.02 in each gives 0.06 and does not.
      n += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.08f;
    }
  return n;
}

class PropsScreenshot : public test::GameSceneTest {
 protected:
  test::SceneShooter shooter_;
};

TEST_F(PropsScreenshot, EveryPropOfTheTestLevelShows) {
  ASSERT_TRUE(shooter_.Init(world, kW, kH, 320)) << "no off-screen OpenGL context";
  StoreReturningPlayer();
  Boot(10);
  engine::Image before, after;
  ASSERT_TRUE(shooter_.Shoot(before, "props-empty.png"));
  thunk::CameraControl& camera = *thunk::ServiceProvider::CameraControl();
  engine::Vector3 centre = camera.cam->GetTransform().Position();
  centre.z = 0;
  engine::GameObject* root = world.CreateGameObject("PropsTestLevel");
  const auto props = thunk::scene::PropsBuilder(world).BuildTestLevel(&root->GetTransform(), centre);
  ASSERT_EQ(props.size(), 9u);
  Frames(3);
  ASSERT_TRUE(shooter_.Shoot(after, "props-level.png"));
  for (engine::GameObject* prop : props) {
    const engine::Vector3 p = camera.cam->WorldToScreenPoint(prop->GetTransform().Position() + engine::Vector3{0, 1, 0});
    // The screen point counts y from the bottom and the image from the top, so y = 0 becomes row
    // 959. Of the 24 by 24 window, 576 pixels, more than 40 must differ.
    EXPECT_GT(Differing(before, after, static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y), 12), 40) << prop->name;
  }
}

}  // namespace
