// Frames of the mode levels drawn off-screen: the Endless row with its coins and props, the
// Target tree, the Meditation scene by day and by night. Each shot is written as a PNG to the
// folder THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneShooter.h"
#include "modes/EndlessFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/physics/Collider.h"
#include "modes/meditation/MediationGeneration.h"
#include "modes/target/TargetGeneration.h"

namespace {

// Size of each shot in pixels. The shooter is set up with it, and Differing uses it for its bounds
// and for flipping rows.
constexpr int kW = 540, kH = 960;

// Always draws the given object: its place in the pool (which changes as objects come back);
// a draw between 0 and 2 answers `other`.
struct PickDraw : thunk::LevelDraws {
  // The pool is kept by reference, so a draw looks at its order at that moment. The pool must
  // outlive this object.
  PickDraw(const std::vector<engine::Transform*>& pool, engine::Transform* pick, int other = 0)
      : pool(pool), pick(pick), other(other) {}
  int Range(int a, int b) override {
    // Tested before the search, so a draw from 0 to 2 never reaches the pool lookup.
    if (a == 0 && b == 2) return other;
    auto it = std::find(pool.begin(), pool.end(), pick);
    // The answer is an index: a pick in third place gives 2. If the pick is not in the pool, the
    // lower bound is returned, which is why the tests assert afterwards that the wanted object
    // became active.
    return it != pool.end() ? static_cast<int>(it - pool.begin()) : a;
  }
  // The lower bound every time, so the layout doesn't vary from run to run.
  float Range(float a, float) override { return a; }
  const std::vector<engine::Transform*>& pool;
  engine::Transform* pick;
  int other;
};

class LevelScreenshot : public test::EndlessTest {
 protected:
  void SetUp() override {
    // The off-screen context comes first. If it can't be made, the scene is not booted, and each
    // test has to assert ok before it touches anything else.
    ok = shooter.Init(world, kW, kH, 320);
    if (ok) test::EndlessTest::SetUp();
  }
  // Pixels in a box around the world point whose colour is far from the reference colour.
  static int Differing(const engine::Image& shot, engine::Vector3 world, int half, engine::Color ref) {
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(world);
    int n = 0;
    for (int y = static_cast<int>(at.y) - half; y < static_cast<int>(at.y) + half; ++y)
      for (int x = static_cast<int>(at.x) - half; x < static_cast<int>(at.x) + half; ++x) {
        // Pixels outside the shot are skipped, so an object out of view scores 0 and fails the
        // check instead of reading beyond the image.
        if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
        // Screen y counts up from the bottom and image rows count down from the top: screen y = 0
        // is row 959.
        const engine::Color c = shot.Pixel(x, kH - 1 - y);
        // The comparison yields 0 or 1, so n counts pixels. The three channel differences are
        // summed before they are held against 0.15.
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
  // A pixel close to the top edge stands for the sky, against which drawn objects must stand out.
  const engine::Color sky = shot.Pixel(kW / 2, 4);
  // A half size of 10 gives 20 x 20 = 400 pixels, so more than a quarter of the box must differ.
  EXPECT_GT(Differing(shot, second->Position() + engine::Vector3{0, -3, 0}, 10, sky), 100) << "the pillar is drawn";
  engine::Transform* tree = &g.endlessTutorStuffData[1].obj->GetTransform();
  EXPECT_GT(Differing(shot, tree->Position() + engine::Vector3{0, 4, 0}, 6, sky), 60) << "the first chunk's tree";

  // Further on, where the drawn chunks begin.
  for (int i = 2; i < g.endlessTutorData.Length(); ++i) {
    engine::Transform* next = &g.endlessTutorData[i].obj->GetTransform();
    // The events below only report a landing, so the weapon is first put on the platform they
    // name.
    Knife().SpawnAtPlatform(next, 0);
    thunk::EventManager::NewThrust(next->GetGameObject().GetComponent<engine::Collider>(), true);
    thunk::EventManager::KnifeThrusted(next->Position(), true);
    Frames(40);
  }
  ASSERT_TRUE(shooter.Shoot(shot, "endless-row-ahead.png"));
}

TEST_F(LevelScreenshot, EachTargetTreeShowsItsBoardAndChest) {
  ASSERT_TRUE(ok) << "no off-screen OpenGL context";
  thunk::TargetGeneration& g = *thunk::ServiceProvider::TargetGeneration();
  for (engine::Transform* tree : g.target->Children()) {
    PickDraw pick(g.targetPool, tree);
    // The generator now points at a local object. It has to be given the engine's draws again
    // before the end of the loop body, and before any assertion that could leave the test early.
    g.draws = &pick;
    Manager().SetNewMode(thunk::GameMode::Target);
    Frames(40);
    g.draws = &thunk::LevelDraws::Engine();
    // Confirms that the draw really chose this tree, since PickDraw falls back silently when it
    // can't find it.
    ASSERT_EQ(g.activePool.at(0), tree);
    engine::Image shot;
    ASSERT_TRUE(shooter.Shoot(shot, "target-" + tree->GetGameObject().name + ".png"));
    const engine::Color sky = shot.Pixel(kW / 2, 4);
    EXPECT_GT(Differing(shot, tree->Find("Trunk/TargetBoard")->Position(), 8, sky), 100) << "the board";
    EXPECT_GT(Differing(shot, tree->Find("Chest")->Position(), 6, sky), 60) << "the chest";
  }
}

TEST_F(LevelScreenshot, MeditationByDayAndByNight) {
  ASSERT_TRUE(ok) << "no off-screen OpenGL context";
  thunk::MediationGeneration& g = *thunk::ServiceProvider::MediationGeneration();
  for (engine::Transform* variant : g.meditation->Children())
    for (bool night : {false, true}) {
      PickDraw draws(g.meditationPool, variant, night ? 1 : 0);
      g.draws = &draws;
      // Goes through Endless so that every pass enters Meditation anew, with the scripted draws
      // already in place.
      Manager().SetNewMode(thunk::GameMode::Endless);
      Frames(2);
      Manager().SetNewMode(thunk::GameMode::Meditation);
      Frames(30);
      g.draws = &thunk::LevelDraws::Engine();
      ASSERT_EQ(g.activePool.at(0), variant);
      ASSERT_EQ(g.night, night);
      engine::Image shot;
      // The variant's last child gives the shot its name, which keeps the files of different
      // gardens apart.
      const std::string garden = variant->GetChild(variant->ChildCount() - 1)->GetGameObject().name;
      ASSERT_TRUE(shooter.Shoot(shot, "meditation-" + garden + (night ? "-night" : "-day") + ".png"));
      const engine::Color top = shot.Pixel(kW / 2, 4);
      // One check for both cases: the blue of the sky must be above 0.5 by day and not above it by
      // night.
      EXPECT_EQ(top.b > 0.5f, !night) << "a dark sky by night";
      EXPECT_GT(Differing(shot, variant->Position() + engine::Vector3{0, -3, 0}, 8, top), 60) << "the stump";
    }
}

}  // namespace
