// Frames of the mode levels drawn off-screen: the Endless row with its coins and props. Each
// shot is written as a PNG to the folder THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <string>

#include "SceneShooter.h"
#include "modes/EndlessFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/physics/Collider.h"

namespace {

constexpr int kW = 540, kH = 960;

// Share of pixels in a box around a world point that differ from the sky's colour there.
class LevelScreenshot : public test::EndlessTest {
 protected:
  void SetUp() override {
    ok = shooter.Init(world, kW, kH, 320);
    if (ok) test::EndlessTest::SetUp();
  }
  // Pixels around the world point whose colour is far from the reference colour.
  static int Differing(const engine::Image& shot, engine::Vector3 world, int half, engine::Color ref) {
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(world);
    int n = 0;
    for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
      for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
        if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
        const engine::Color c = shot.Pixel(x, kH - 1 - y);
        n += std::abs(c.r - ref.r) + std::abs(c.g - ref.g) + std::abs(c.b - ref.b) > 0.15f;
      }
    return n;
  }
  test::SceneShooter shooter;
  bool ok = false;
};

TEST_F(LevelScreenshot, TheEndlessRowShowsItsPlatformsAndProps) {
  ASSERT_TRUE(ok) << "no off-screen OpenGL context";
  thunk::EndlessGeneration& g = Endless();
  engine::Transform* second = &g.endlessTutorData[1].obj->GetTransform();
  thunk::EventManager::NewThrust(second->GetGameObject().GetComponent<engine::Collider>(), true);
  thunk::EventManager::KnifeThrusted(second->Position(), true);
  Frames(3);
  engine::Image shot;
  ASSERT_TRUE(shooter.Shoot(shot, "endless-row.png"));
  const engine::Color sky = shot.Pixel(kW / 2, kH - 4);
  EXPECT_GT(Differing(shot, second->Position() + engine::Vector3{0, -3, 0}, 10, sky), 100) << "the pillar is drawn";
  engine::Transform* tree = &g.endlessTutorStuffData[1].obj->GetTransform();
  EXPECT_GT(Differing(shot, tree->Position() + engine::Vector3{0, 4, 0}, 6, sky), 60) << "the first chunk's tree";
}

}  // namespace
