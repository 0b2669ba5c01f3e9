// Every Boom level drawn off-screen at 9:16 in the Boom camera's view (written as PNGs to
// the folder THUNK_SCREENSHOTS names, when set): the TNT and every breakable show inside the
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameSceneFixture.h"
#include "SceneShooter.h"
#include "core/records/PlayerDataU7.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "modes/boom/BoomGeneration.h"

namespace {

constexpr int kW = 540, kH = 960;

class BoomScreenshot : public test::GameSceneTest {
 protected:
  test::SceneShooter shooter_;
};

TEST_F(BoomScreenshot, EveryLevelShowsInsideTheView) {
  ASSERT_TRUE(shooter_.Init(world, kW, kH, 320)) << "no off-screen OpenGL context";
  StoreReturningPlayer();
  Boot(10);
  thunk::BoomGeneration& boom = *thunk::ServiceProvider::BoomGeneration();
  ASSERT_GE(boom.LevelCount(), 12);
  for (int level = 0; level < boom.LevelCount(); ++level) {
    SCOPED_TRACE(level + 1);
    Manager().DataU7().boomLevel = level;
    Manager().SetNewMode(thunk::GameMode::Boom);
    Frames(20);
    char name[32];
    std::snprintf(name, sizeof name, "boom-level%02d.png", level + 1);
    engine::Image shot;
    ASSERT_TRUE(shooter_.Shoot(shot, name));
    const thunk::BoomLevelsData& data = boom.boomLevelsData[static_cast<size_t>(level)];
    ASSERT_NE(data.explosionTransform, nullptr);
    for (const thunk::BoomObject& object : data.boomObjects) {
      const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(object.transform->Position());
      EXPECT_TRUE(p.x > 0 && p.x < kW && p.y > 0 && p.y < kH) << object.transform->GetGameObject().name;
    }
    Manager().SetNewMode(thunk::GameMode::Meditation);
    Frames(2);
  }
}

}  // namespace
