// The play camera in the whole main scene: each mode's set-up, the menu view, the spawn
// placement, the follow moves, the Meditation rise and fall, the shakes and the button slides.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "core/types/GuiState.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "play/CameraControl.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::GameMode;

class CameraControlTest : public PlayTest {
 protected:
  void SetUp() override { BootIntoPlay(); }

  thunk::CameraControl& Camera() { return *thunk::ServiceProvider::CameraControl(); }
  engine::Vector3 Rig() { return Camera().moovingTransform->Position(); }
  bool FloorShown(const engine::Ref<engine::GameObject>& floor) { return floor && floor->ActiveSelf(); }
  int Triggers(const char* name) {
    int n = 0;
    for (const auto& t : Camera().anim->TriggerLog()) n += t == name;
    return n;
  }
  void Mode(GameMode mode) {
    Manager().SetNewMode(mode);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), mode);
  }
  // Runs frames until no follow move runs (at most two seconds).
  void Settle() {
    for (int i = 0; i < 120 && Camera().moveCoroutine.IsRunning(); ++i) Frames(1);
  }
};

struct SetUpCase {
  GameMode mode;
  bool orthographic;
  float nearClipPlane;
  float size;  // at 1080x1920
  engine::Vector3 thunk::CameraControl::*pos;
  float shadowDistance;
  bool boomFloor;
};

TEST_F(CameraControlTest, EachModeSetsItsProjectionPoseShadowDistanceAndFloor) {
  using C = thunk::CameraControl;
  const SetUpCase cases[] = {
      {GameMode::Endless, true, -200, 48, &C::endlessPos, 35, false},
      {GameMode::Meditation, true, -200, 37, &C::meditationPos, 55, false},
      {GameMode::Trees, false, 70, 46, &C::treesPos, 145, false},
      {GameMode::Target, true, -200, 82, &C::targetPos, 126, false},
      {GameMode::Race, true, -200, 65, &C::endlessPos, 40, false},
      {GameMode::Fight, true, -200, 48, &C::endlessPos, 50, false},
      {GameMode::Boom, true, -400, 90, &C::boomPos, 150, true},
  };
  for (const SetUpCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Mode(c.mode);
    Camera().SetParametrs(true);
    const engine::Camera& cam = *Camera().cam;
    EXPECT_EQ(cam.orthographic, c.orthographic);
    EXPECT_EQ(cam.nearClipPlane, c.nearClipPlane);
    EXPECT_EQ(c.orthographic ? cam.orthographicSize : cam.fieldOfView, c.size);
    EXPECT_EQ(Rig(), Camera().*c.pos);
    EXPECT_EQ(engine::RenderSettings::Main().shadowDistance, c.shadowDistance);
    EXPECT_EQ(FloorShown(Camera().defaultGameOverTrigger), !c.boomFloor);
    EXPECT_EQ(FloorShown(Camera().boomGameOverTrigger), c.boomFloor);
  }
}

TEST_F(CameraControlTest, OnTheMenuScreenOnlyTheMenuViewIsSetAndTheFloorsKeepTheirState) {
  Mode(GameMode::Boom);
  Camera().moovingTransform->SetPosition({3, 4, 5});
  Camera().upCoroutine = Camera().StartTask([]() -> engine::Task {
    while (true) co_await engine::NextFrame();
  }());
  Manager().guiManager->ChangeState(thunk::GuiState::Menu);
  Camera().SetParametrs(true);
  EXPECT_EQ(Rig(), Camera().startPos);
  EXPECT_EQ(Camera().moovingTransform->EulerAngles(), engine::Vector3::Zero());
  EXPECT_TRUE(Camera().cam->orthographic);
  EXPECT_EQ(Camera().cam->nearClipPlane, -200);
  EXPECT_EQ(Camera().cam->orthographicSize, 70);
  EXPECT_FALSE(Camera().upCoroutine.IsRunning());
  EXPECT_EQ(Camera().FlareAlpha(), 0);
  EXPECT_EQ(Camera().mediationFlare->GetColor(), (engine::Color{1, 1, 1, 0}));
  for (engine::Transform* layer : Camera().mediationParallaxObjects) EXPECT_EQ(layer->LocalPosition().y, 0);
  EXPECT_TRUE(FloorShown(Camera().boomGameOverTrigger)) << "the floors keep their state";
  EXPECT_FALSE(FloorShown(Camera().defaultGameOverTrigger));
}

TEST_F(CameraControlTest, ANewLevelPlacesTheCameraAtItsSpawnInEndlessAndFightAndInRaceOnlyAfterASwitch) {
  const float offsetX = Camera().offsetX;
  for (GameMode mode : {GameMode::Endless, GameMode::Fight, GameMode::Race}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Mode(mode);
    engine::Transform& spawn = world.CreateGameObject("Spawn")->GetTransform();
    spawn.SetPosition({-7, -3, 0});
    Camera().needSetPos = false;
    thunk::EventManager::FirstGeneration(&spawn);
    const bool placed = mode != GameMode::Race;
    EXPECT_EQ(Rig().x == -7 + offsetX, placed);
    thunk::EventManager::SwitchMode(mode);
    EXPECT_TRUE(Camera().needSetPos) << "a mode switch asks for a placement";
    thunk::EventManager::FirstGeneration(&spawn);
    EXPECT_EQ(Rig().x, -7 + offsetX);
    EXPECT_EQ(Camera().endlessPos.x, -7 + offsetX);
    EXPECT_EQ(Camera().saveMoovigTransformPosX, -7 + offsetX);
    EXPECT_FALSE(Camera().needSetPos);
  }
}

TEST_F(CameraControlTest, ALandingMovesOnlyTheModesAxisAndEndsExactlyOnItsTarget) {
  Mode(GameMode::Endless);
  const engine::Vector3 before = Rig();
  thunk::EventManager::KnifeThrusted({before.x - Camera().offsetX, 40, 0}, true);
  EXPECT_FALSE(Camera().moveCoroutine.IsRunning()) << "offsetX + x is the rig's x already: nothing moves";
  thunk::EventManager::KnifeThrusted({before.x + 3.3f, before.y - Camera().offsetY, 0}, true);
  EXPECT_TRUE(Camera().moveCoroutine.IsRunning()) << "a row at the rig's height still moves x";
  Frames(5);
  EXPECT_GT(Rig().x, before.x);
  EXPECT_LT(Rig().x, before.x + 3.3f + Camera().offsetX);
  Settle();
  EXPECT_EQ(Rig(), (engine::Vector3{before.x + 3.3f + Camera().offsetX, before.y, before.z}));

  Mode(GameMode::Trees);
  Camera().SetParametrs(true);
  const engine::Vector3 trees = Rig();
  thunk::EventManager::KnifeThrusted({trees.x - Camera().offsetX, 30, 0}, true);
  Settle();
  EXPECT_EQ(Rig(), (engine::Vector3{trees.x, 30 + Camera().offsetY, trees.z})) << "a trunk at the rig's x still moves y";
  thunk::EventManager::KnifeThrusted({trees.x, -40, 0}, true);
  Settle();
  EXPECT_EQ(Rig().y, 0) << "a negative target stops at 0";
  EXPECT_EQ(Camera().GetTreesY(), Camera().treesPos.y);
  thunk::EventManager::Restart();
  EXPECT_EQ(Rig(), Camera().treesPos);

  for (GameMode mode : {GameMode::Target, GameMode::Meditation, GameMode::Boom}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Mode(mode);
    const engine::Vector3 still = Rig();
    thunk::EventManager::KnifeThrusted({still.x + 20, still.y + 20, 0}, true);
    thunk::EventManager::KnifeSpawned({still.x - 20, still.y - 20, 0});
    Frames(60);
    EXPECT_EQ(Rig(), still);
  }
}

TEST_F(CameraControlTest, AMeditationThrowRisesIntoTheSkyAndFallsBack) {
  ASSERT_EQ(Manager().GetGeneratorMode(), GameMode::Meditation);
  thunk::KnifeControl& knife = Knife();
  knife.thisRig->SetIsKinematic(false);
  knife.thisRig->SetUseGravity(false);
  float force = 1;
  thunk::EventManager::KnifeSwiped(force);
  knife.GetTransform().SetPosition({0, 40, 0});
  knife.thisRig->SetVelocity({0, 60, 0});
  Frames(1);
  EXPECT_TRUE(Camera().upCoroutine.IsRunning());
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig(), (engine::Vector3{Camera().meditationPos.x, thunk::CameraControl::kRiseY, Camera().meditationPos.z}));
  EXPECT_EQ(Camera().FlareAlpha(), 255);
  for (engine::Transform* layer : Camera().mediationParallaxObjects)
    EXPECT_EQ(layer->LocalPosition().y, Camera().parallaxOffset);

  knife.GetTransform().SetPosition({0, 30, 0});
  knife.thisRig->SetVelocity({0, -60, 0});
  Frames(1);
  EXPECT_TRUE(Camera().downCoroutine.IsRunning());
  EXPECT_FALSE(Camera().upCoroutine.IsRunning());
  EXPECT_FALSE(Camera().lookAheadCoroutine.IsRunning());
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig(), Camera().meditationPos);
  EXPECT_EQ(Camera().FlareAlpha(), 0);
  for (engine::Transform* layer : Camera().mediationParallaxObjects) EXPECT_EQ(layer->LocalPosition().y, 0);

  Camera().anim->ClearTriggerLog();
  thunk::EventManager::KnifeThrusted({0, -15, 0}, false);
  EXPECT_EQ(Triggers("down"), 1);
  Camera().moovingTransform->SetPosition({1, 2, 3});
  thunk::EventManager::Restart();
  EXPECT_EQ(Rig(), Camera().meditationPos);
}

TEST_F(CameraControlTest, OneShakePerLifeAndAFastShakeEveryTime) {
  auto over = [] { thunk::EventManager::GameOver(nullptr); };
  Camera().anim->ClearTriggerLog();
  over();
  over();
  EXPECT_EQ(Triggers("shake"), 1);
  thunk::EventManager::KnifeRevive();
  over();
  EXPECT_EQ(Triggers("shake"), 2) << "a revive re-arms it";
  thunk::EventManager::Restart();
  over();
  EXPECT_EQ(Triggers("shake"), 3) << "a restart re-arms it";
  Camera().ResetCamera();
  over();
  EXPECT_EQ(Triggers("shake"), 4) << "the menu view re-arms it";
  Manager().CameraShake();
  Manager().CameraShake();
  EXPECT_EQ(Triggers("shake"), 6);
}

TEST_F(CameraControlTest, TheButtonSlidesAheadAndBackAndAFollowWaitsForIt) {
  Mode(GameMode::Endless);
  const float home = Rig().x;
  Camera().ButtonMoveDown();
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig().x, home + thunk::CameraControl::kButtonSlide);
  Camera().ButtonMoveUp();
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig().x, home);

  // Pressed during a follow move, the follow's target is the way back.
  thunk::EventManager::KnifeThrusted({home + 10 - Camera().offsetX, 0, 0}, true);
  Frames(3);
  Camera().ButtonMoveDown();
  EXPECT_FALSE(Camera().moveCoroutine.IsRunning());
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig().x, home + 10 + thunk::CameraControl::kButtonSlide);
  Camera().ButtonMoveUp();
  // A follow asked for during the slide waits for it.
  Frames(3);
  const float during = Rig().x;
  thunk::EventManager::KnifeThrusted({home + 20 - Camera().offsetX, 0, 0}, true);
  EXPECT_TRUE(Camera().buttonMoveCoroutine.IsRunning());
  Frames(1);
  EXPECT_LT(Rig().x, during) << "still sliding back";
  Settle();
  EXPECT_EQ(Rig().x, home + 20);
}

}  // namespace
}  // namespace test
