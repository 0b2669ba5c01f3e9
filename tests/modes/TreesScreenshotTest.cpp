// A frame of the whole game drawn off-screen mid-climb in Trees: the branches, the drone with
// its coins, the best-height flag and the background all show. The shot is written as a PNG
// to the folder THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameSceneFixture.h"
#include "SceneShooter.h"
#include "core/EventManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "modes/trees/DroneControl.h"
#include "modes/trees/TreesGeneration.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"

namespace {

constexpr int kW = 540, kH = 960;

class TreesScreenshot : public test::GameSceneTest {};

TEST_F(TreesScreenshot, MidClimbShowsBranchesTheDroneWithItsCoinsTheFlagAndTheBackground) {
  test::SceneShooter shooter;
  ASSERT_TRUE(shooter.Init(world, kW, kH, 320)) << "no off-screen OpenGL context";
  StoreReturningPlayer();
  // A best of 33 height points: the flag stands at 99.
  StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}, {"treesFlagHeight", 33.4}});
  Boot(10);
  Manager().SetNewMode(thunk::GameMode::Trees);
  Frames(5);
  thunk::TreesGeneration& trees = *thunk::ServiceProvider::TreesGeneration();
  thunk::DroneControl& drone = *thunk::ServiceProvider::DroneControl();
  thunk::KnifeControl& knife = *Manager().gamePlayModule->GetCurrentKnifeControl();
  ASSERT_TRUE(trees.treesFlag->GetGameObject().ActiveSelf());

  // Up the branches in steps, the drone rising beside the weapon and dropping its coins.
  drone.DroneStart();
  for (float y = 0; y <= 84; y += 6) {
    const engine::Vector3 p = knife.GetTransform().Position();
    knife.GetTransform().SetPosition({p.x, y, p.z});
    thunk::EventManager::KnifeThrusted({p.x, y, p.z}, true);
    Frames(60);
  }
  ASSERT_FALSE(drone.activeCoinsPool.empty());
  engine::Image shot;
  ASSERT_TRUE(shooter.Shoot(shot, "trees-mid-climb.png"));

  // Pixels around a world point that pass a colour test.
  const engine::Camera* camera = engine::Camera::Main();
  auto around = [&](engine::Vector3 world, int r, const std::function<bool(const engine::Color&)>& test) {
    const engine::Vector3 at = camera->WorldToScreenPoint(world);
    int n = 0;
    for (int y = static_cast<int>(at.y) - r; y < static_cast<int>(at.y) + r; ++y)
      for (int x = static_cast<int>(at.x) - r; x < static_cast<int>(at.x) + r; ++x)
        if (x >= 0 && y >= 0 && x < kW && y < kH) n += test(shot.Pixel(x, kH - 1 - y));
    return n;
  };
  auto gold = [](const engine::Color& c) { return c.r > 0.6f && c.g > 0.45f && c.b < 0.35f && c.r > c.b + 0.35f; };
  auto wood = [](const engine::Color& c) { return c.r > c.g && c.g > c.b && c.r < 0.75f && c.r - c.b > 0.12f; };
  auto grey = [](const engine::Color& c) { return c.r < 0.45f && std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.1f; };
  auto red = [](const engine::Color& c) { return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f; };
  auto sky = [](const engine::Color& c) { return c.b > 0.75f && c.b > c.r + 0.1f; };

  int coins = 0;
  for (engine::Transform* coin : drone.activeCoinsPool)
    if (camera->WorldToScreenPoint(coin->Position()).y > 0) coins += around(coin->Position(), 12, gold) > 10;
  EXPECT_GE(coins, 1) << "a coin shows gold";
  EXPECT_GT(around(drone.droneTransform->Position(), 18, grey), 30) << "the drone's dark body";
  const engine::Vector3 flag = trees.treesFlag->Position();
  EXPECT_GT(around(flag + engine::Vector3{3.6f, 9.8f, 0}, 10, red), 30) << "the flag's cloth";
  int branchPixels = 0;
  for (engine::Transform* item : trees.activePool)
    if (item->Parent() == trees.treesTrunkLeft || item->Parent() == trees.treesTrunkRight)
      branchPixels += around(item->Position(), 8, wood);
  EXPECT_GT(branchPixels, 200) << "the branches' wood";
  EXPECT_GT(around(camera->GetTransform().Position() + engine::Vector3{0, 0, 300}, 60, sky), 500)
      << "the sky behind the climb";
}

}  // namespace
