// Each prop that reports a daily quest drawn off-screen in its level, the weapon stuck in it:
// the Endless moving platform and deer, the Race booth and fan, the Fight model ring. The shots
// are written as PNGs to the folder THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QuestPropsFixture.h"
#include "SceneShooter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"

namespace {

constexpr int kW = 540, kH = 960;

class DailyQuestPropsShot : public test::QuestPropsTest, public ::testing::WithParamInterface<test::PropCase> {
 protected:
  void SetUp() override {
    if (!shooter.Init(world, kW, kH, 320)) GTEST_SKIP() << "no off-screen OpenGL context";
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
};

TEST_P(DailyQuestPropsShot, ThePropInItsLevelWithTheWeaponInIt) {
  const test::PropCase c = GetParam();
  EnterWith(c);
  engine::Transform* prop = Prop(c);
  ASSERT_NE(prop, nullptr);
  PutInRow(c, prop);
  auto* trigger = prop->GetGameObject().GetComponentInChildren<thunk::DailyQuestThrustTrigger>();
  ASSERT_NE(trigger, nullptr);
  LandOn(*trigger);
  ASSERT_EQ(Quest(0).progress, 1);
  Frames(90);  // the camera follows the weapon to the prop
  engine::Image shot;
  ASSERT_TRUE(shooter.Shoot(shot, std::string("quest-prop-") + c.prop + ".png"));
  const engine::Color sky = shot.Pixel(kW / 2, kH - 4);
  EXPECT_GT(Differing(shot, trigger->thisCollider->GetTransform().Position() + engine::Vector3{0, -2, 0}, 12, sky), 100)
      << c.prop << " is drawn on screen";
}

INSTANTIATE_TEST_SUITE_P(Props, DailyQuestPropsShot, ::testing::ValuesIn(test::kQuestProps),
                         [](const ::testing::TestParamInfo<test::PropCase>& info) {
                           return std::string(info.param.prop);
                         });

}  // namespace
