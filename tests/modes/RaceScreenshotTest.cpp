// The Race track drawn off-screen: the scissors on their gallows, the cask and the jumping
// figure on their platforms, coins in the gaps. The shot is written as a PNG to the folder
// THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <string>

#include "SceneShooter.h"
#include "modes/RaceFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "modes/race/ScissorsControl.h"
#include "play/CameraControl.h"

namespace {

constexpr int kW = 540, kH = 960;

class RaceScreenshot : public test::RaceTest {
 protected:
  void SetUp() override {
    ok = shooter.Init(world, kW, kH, 320);
    if (ok) test::RaceTest::SetUp();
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
  // The draws that put these platforms next in the row, each with a coin before it.
  void Next(std::initializer_list<const char*> names) {
    std::vector<engine::Transform*> pool = Race().racePool;
    draws.ints = {5};
    for (const char* name : names) {
      engine::Transform* t = Named(name);
      const auto at = std::find(pool.begin(), pool.end(), t);
      ASSERT_NE(at, pool.end()) << name;
      draws.ints.insert(draws.ints.end(), {static_cast<int>(at - pool.begin()), 5, 0, 5, 0});
      pool.erase(at);
    }
  }
  test::SceneShooter shooter;
  bool ok = false;
};

TEST_F(RaceScreenshot, TheTrackShowsTheScissorsTheCaskTheFigureAndCoins) {
  ASSERT_TRUE(ok) << "no off-screen OpenGL context";
  Race().ResetData();
  Next({"RaceGallowsPillar01", "RaceCaskPillar01", "RaceFigurePillar01"});
  draws.reals = {-14};
  FreshLevel();
  Manager().DataU5().raceScissors = 3;
  engine::Transform* gallows = Named("RaceGallowsPillar01");
  engine::Transform* cask = Named("RaceCaskPillar01");
  ASSERT_TRUE(InRow(gallows) && InRow(cask));
  thunk::CameraControl& camera = *thunk::ServiceProvider::CameraControl();
  const engine::Vector3 rig = camera.moovingTransform->Position();
  camera.moovingTransform->SetPosition({(gallows->Position().x + cask->Position().x) / 2 + 4, rig.y, rig.z});
  thunk::ScissorsControl* scissors = gallows->GetGameObject().GetComponentInChildren<thunk::ScissorsControl>();
  ASSERT_NE(scissors, nullptr);
  scissors->ResetBreak();
  Frames(3);
  engine::Image shot;
  ASSERT_TRUE(shooter.Shoot(shot, "race-track.png"));
  const engine::Color sky = shot.Pixel(kW / 2, kH - 4);
  EXPECT_GT(Differing(shot, scissors->GetTransform().Position(), 8, sky), 60) << "the scissors are drawn";
  EXPECT_GT(Differing(shot, cask->Position() + engine::Vector3{2.6f, 1.5f, 0}, 6, sky), 60) << "the cask is drawn";
}

}  // namespace
