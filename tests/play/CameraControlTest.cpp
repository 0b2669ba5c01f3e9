// The play camera in the whole main scene: each mode's set-up, the menu view, the spawn
// placement, the follow moves, the Meditation rise and fall, the shakes and the button slides.
#include <gtest/gtest.h>

#include <algorithm>

#include "MeditationRise.h"
#include "PlayFixture.h"
#include "core/types/GuiState.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "play/CameraControl.h"
#include "play/RecordShootCameraControl.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::GameMode;

// Boots the whole game into play for each test; the helpers then read the live camera and drive it
// through modes, frames and game events.
class CameraControlTest : public PlayTest {
 protected:
  void SetUp() override { BootIntoPlay(); }

  thunk::CameraControl& Camera() { return *thunk::ServiceProvider::CameraControl(); }
  engine::Vector3 Rig() { return Camera().moovingTransform->Position(); }
  // An unset reference counts as not shown.
  bool FloorShown(const engine::Ref<engine::GameObject>& floor) { return floor && floor->ActiveSelf(); }
  // Counts since the log was last cleared, so a test that needs exact numbers clears it first.
  int Triggers(const char* name) {
    int n = 0;
    for (const auto& t : Camera().anim->TriggerLog()) n += t == name;
    return n;
  }
  // A failed ASSERT leaves only this helper, not the calling test, so the checks after it would
  // still run in the wrong mode.
  void Mode(GameMode mode) {
    Manager().SetNewMode(mode);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), mode);
  }
  // Runs frames until no follow move runs (at most two seconds).
  void Settle() {
    // Running out of frames raises no failure here; the position check that follows has to catch a
    // move that never ends.
    for (int i = 0; i < 120 && Camera().moveCoroutine.IsRunning(); ++i) Frames(1);
  }
};

struct SetUpCase {
  GameMode mode;
  bool orthographic;
  float nearClipPlane;
  float size;  // at 1080x1920
  // A pointer to the member rather than a copied value, so the pose is read from the live camera
  // when it is compared. endlessPos needs this, as placing the camera at a spawn rewrites it.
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
    // The size column has two meanings: in the Trees row 46 is a field of view in degrees, in the
    // orthographic rows it is the orthographic size.
    EXPECT_EQ(c.orthographic ? cam.orthographicSize : cam.fieldOfView, c.size);
    EXPECT_EQ(Rig(), Camera().*c.pos);
    EXPECT_EQ(engine::RenderSettings::Main().shadowDistance, c.shadowDistance);
    // The two floors exclude each other: Boom shows its own and hides the default one, the other
    // modes do the reverse.
    EXPECT_EQ(FloorShown(Camera().defaultGameOverTrigger), !c.boomFloor);
    EXPECT_EQ(FloorShown(Camera().boomGameOverTrigger), c.boomFloor);
  }
}

TEST_F(CameraControlTest, OnTheMenuScreenOnlyTheMenuViewIsSetAndTheFloorsKeepTheirState) {
  Mode(GameMode::Boom);
  // Moves the rig off every expected pose, so that finding it at startPos proves the menu view has
  // set it.
  Camera().moovingTransform->SetPosition({3, 4, 5});
  // An endless task takes the place of a running rise, so only an explicit stop can end it. The
  // lambda captures nothing, which matters because the closure is gone after this statement while
  // the coroutine lives on.
  Camera().upCoroutine = Camera().StartTask([]() -> engine::Task {
    while (true) co_await engine::NextFrame();
  }());
  // The mode is still Boom; the menu screen alone must make SetParametrs choose the menu view.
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
    // Cleared by hand because the mode switch has just set it; otherwise Race would be placed here
    // too.
    Camera().needSetPos = false;
    thunk::EventManager::FirstGeneration(&spawn);
    // Endless and Fight take every new level's spawn, while Race takes one only when a placement
    // was asked for.
    const bool placed = mode != GameMode::Race;
    EXPECT_EQ(Rig().x == -7 + offsetX, placed);
    // Raises the event alone, without changing the mode, to show that the event is what sets the
    // flag.
    thunk::EventManager::SwitchMode(mode);
    EXPECT_TRUE(Camera().needSetPos) << "a mode switch asks for a placement";
    thunk::EventManager::FirstGeneration(&spawn);
    EXPECT_EQ(Rig().x, -7 + offsetX);
    // The stored pose and the saved x move along with the rig, so a later return to either leads
    // to this spawn and not to the previous level's.
    EXPECT_EQ(Camera().endlessPos.x, -7 + offsetX);
    EXPECT_EQ(Camera().saveMoovigTransformPosX, -7 + offsetX);
    EXPECT_FALSE(Camera().needSetPos);
  }
}

TEST_F(CameraControlTest, ALandingMovesOnlyTheModesAxisAndEndsExactlyOnItsTarget) {
  Mode(GameMode::Endless);
  const engine::Vector3 before = Rig();
  // The follow target is offsetX plus the landing x, so taking offsetX off gives a target equal to
  // the rig's x. The height of 40 is ignored in Endless.
  thunk::EventManager::KnifeThrusted({before.x - Camera().offsetX, 40, 0}, true);
  EXPECT_FALSE(Camera().moveCoroutine.IsRunning()) << "offsetX + x is the rig's x already: nothing moves";
  // Now the y target equals the rig's height while x is 3.3 + offsetX away, so a check on the
  // wrong axis would start no move.
  thunk::EventManager::KnifeThrusted({before.x + 3.3f, before.y - Camera().offsetY, 0}, true);
  EXPECT_TRUE(Camera().moveCoroutine.IsRunning()) << "a row at the rig's height still moves x";
  Frames(5);
  EXPECT_GT(Rig().x, before.x);
  EXPECT_LT(Rig().x, before.x + 3.3f + Camera().offsetX);
  Settle();
  // Compared exactly: the move must finish by setting its target, not by stopping close to it.
  EXPECT_EQ(Rig(), (engine::Vector3{before.x + 3.3f + Camera().offsetX, before.y, before.z}));

  Mode(GameMode::Trees);
  Camera().SetParametrs(true);
  const engine::Vector3 trees = Rig();
  // The same trick on the other axis: the x target already matches, and only y has to move, to 30
  // + offsetY.
  thunk::EventManager::KnifeThrusted({trees.x - Camera().offsetX, 30, 0}, true);
  Settle();
  EXPECT_EQ(Rig(), (engine::Vector3{trees.x, 30 + Camera().offsetY, trees.z})) << "a trunk at the rig's x still moves y";
  thunk::EventManager::KnifeThrusted({trees.x, -40, 0}, true);
  Settle();
  EXPECT_EQ(Rig().y, 0) << "a negative target stops at 0";
  // The start height is kept apart from the rig's present height of 0, which is what lets the
  // restart below go back to it.
  EXPECT_EQ(Camera().GetTreesY(), Camera().treesPos.y);
  thunk::EventManager::Restart();
  EXPECT_EQ(Rig(), Camera().treesPos);

  for (GameMode mode : {GameMode::Target, GameMode::Meditation, GameMode::Boom}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Mode(mode);
    const engine::Vector3 still = Rig();
    thunk::EventManager::KnifeThrusted({still.x + 20, still.y + 20, 0}, true);
    // A spawn event is sent as well as a landing, in the opposite direction, since neither may
    // move the rig in these modes.
    thunk::EventManager::KnifeSpawned({still.x - 20, still.y - 20, 0});
    Frames(60);
    EXPECT_EQ(Rig(), still);
  }
}

// Real physics: a swipe in Endless sticks on the next platform; the look-ahead slides the rig
// 15 ahead only once the weapon has passed its swipe x + 45 (no throw to the next platform
// gets that far, so the weapon is carried past the mark in flight); after the
// stick the rig follows to offsetX + the landing x and ends exactly there, y and z kept.
TEST_F(CameraControlTest, AnEndlessThrowLooksAheadPastTheMarkAndTheStickIsFollowed) {
  Mode(GameMode::Endless);
  Settle();
  const engine::Vector3 rig = Rig();
  // Taken before the swipe, because the look-ahead mark is measured from where the throw began.
  const float swipeX = Knife().GetTransform().Position().x;
  Swipe(100, 450);
  ASSERT_EQ(std::count(events.begin(), events.end(), "swiped"), 1);
  EXPECT_TRUE(Camera().lookAheadCoroutine.IsRunning());
  Frames(5);
  EXPECT_FALSE(Camera().lookAheadMoveCoroutine.IsRunning()) << "not before the mark";
  EXPECT_EQ(Rig(), rig);
  // Carried past the mark for a frame, high above the level, then back on its flight.
  const engine::Vector3 flying = Knife().GetTransform().Position();
  // The extra 200 of height keeps the weapon clear of the level, so nothing is hit while it is out
  // of place.
  Knife().GetTransform().SetPosition({swipeX + thunk::CameraControl::kLookAheadMark + 1, flying.y + 200, flying.z});
  Frames(1);
  Knife().GetTransform().SetPosition(flying);
  // One frame past the mark is enough: the slide has started and goes on though the weapon is
  // behind the mark again.
  ASSERT_TRUE(Camera().lookAheadMoveCoroutine.IsRunning());
  Frames(10);
  EXPECT_GT(Rig().x, rig.x);
  EXPECT_LT(Rig().x, rig.x + thunk::CameraControl::kLookAheadSlide);
  // Waits up to 240 frames, four seconds, and stops at the first stick so that the landing x is
  // read before anything else moves the weapon.
  for (int i = 0; i < 240 && std::count(events.begin(), events.end(), "thrusted") == 0; ++i) Frames(1);
  ASSERT_EQ(std::count(events.begin(), events.end(), "thrusted"), 1) << "the throw sticks";
  EXPECT_FALSE(Camera().lookAheadCoroutine.IsRunning());
  const float landingX = Knife().GetTransform().Position().x;
  EXPECT_GT(landingX, swipeX + 5) << "on the next platform";
  Settle();
  // The follow replaces the look-ahead: the final x comes from the landing alone, with nothing
  // left over from the slide.
  EXPECT_EQ(Rig(), (engine::Vector3{landingX + Camera().offsetX, rig.y, rig.z}));
  EXPECT_EQ(Camera().saveMoovigTransformPosX, landingX + Camera().offsetX);
}

TEST_F(CameraControlTest, AMeditationThrowRisesIntoTheSkyAndFallsBack) {
  ASSERT_EQ(Manager().GetGeneratorMode(), GameMode::Meditation);
  thunk::KnifeControl& knife = Knife();
  ShootUpThroughTheRiseHeight(knife);
  Frames(1);
  EXPECT_TRUE(Camera().upCoroutine.IsRunning());
  // The rise has to be complete after these frames, with the rig exactly at kRiseY, the flare at
  // full alpha and each parallax layer at its full offset.
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig(), (engine::Vector3{Camera().meditationPos.x, thunk::CameraControl::kRiseY, Camera().meditationPos.z}));
  EXPECT_EQ(Camera().FlareAlpha(), 255);
  for (engine::Transform* layer : Camera().mediationParallaxObjects)
    EXPECT_EQ(layer->LocalPosition().y, Camera().parallaxOffset);

  DropThroughTheRiseHeight(knife);
  Frames(1);
  EXPECT_TRUE(Camera().downCoroutine.IsRunning());
  // The fall must end the rise, or both would write the rig's height in the same frame.
  EXPECT_FALSE(Camera().upCoroutine.IsRunning());
  EXPECT_FALSE(Camera().lookAheadCoroutine.IsRunning());
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig(), Camera().meditationPos);
  EXPECT_EQ(Camera().FlareAlpha(), 0);
  for (engine::Transform* layer : Camera().mediationParallaxObjects) EXPECT_EQ(layer->LocalPosition().y, 0);

  // Drops the triggers logged so far, so the count below belongs to the landing alone.
  Camera().anim->ClearTriggerLog();
  thunk::EventManager::KnifeThrusted({0, -15, 0}, false);
  EXPECT_EQ(Triggers("down"), 1);
  // An arbitrary position, so that the restart has something to put right.
  Camera().moovingTransform->SetPosition({1, 2, 3});
  thunk::EventManager::Restart();
  EXPECT_EQ(Rig(), Camera().meditationPos);
}

TEST_F(CameraControlTest, OneShakePerLifeAndAFastShakeEveryTime) {
  auto over = [] { thunk::EventManager::GameOver(nullptr); };
  Camera().anim->ClearTriggerLog();
  over();
  // This second game over in the same life must add nothing, which keeps the count at 1.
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
  // These calls do not depend on the once-per-life rule: two in a row add two, from 4 to 6.
  Manager().CameraShake();
  Manager().CameraShake();
  EXPECT_EQ(Triggers("shake"), 6);
}

TEST_F(CameraControlTest, TheButtonSlidesAheadAndBackAndAFollowWaitsForIt) {
  Mode(GameMode::Endless);
  const float home = Rig().x;
  Camera().ButtonMoveDown();
  // Sixty frames are enough for the slide to end, so the exact distance can be compared.
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig().x, home + thunk::CameraControl::kButtonSlide);
  Camera().ButtonMoveUp();
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig().x, home);

  // Pressed during a follow move, the follow's target is the way back.
  thunk::EventManager::KnifeThrusted({home + 10 - Camera().offsetX, 0, 0}, true);
  Frames(3);
  Camera().ButtonMoveDown();
  // The button stops the follow at once and takes over its target, home + 10, as the base of its
  // own slide. Without that the rig would later return to wherever the press caught it.
  EXPECT_FALSE(Camera().moveCoroutine.IsRunning());
  for (int i = 0; i < 60; ++i) Frames(1);
  EXPECT_EQ(Rig().x, home + 10 + thunk::CameraControl::kButtonSlide);
  Camera().ButtonMoveUp();
  // A follow asked for during the slide waits for it.
  Frames(3);
  // Sampled in the middle of the slide back, to tell from the next frame which move is in charge.
  const float during = Rig().x;
  thunk::EventManager::KnifeThrusted({home + 20 - Camera().offsetX, 0, 0}, true);
  EXPECT_TRUE(Camera().buttonMoveCoroutine.IsRunning());
  Frames(1);
  EXPECT_LT(Rig().x, during) << "still sliding back";
  // Settle watches only the follow, so this works because a follow waiting for the slide already
  // counts as running.
  Settle();
  EXPECT_EQ(Rig().x, home + 20);
}

// The record camera at the weapon: Endless-like rows clamp wy between the x and y of its
// endlessPos, Target clamps wx between the x and y of its targetPos and wy to [29, 75],
// Trees keeps the x and z of treesPos at the weapon's height, Meditation and Boom stand at
// their poses, EndlessMultiPlayer changes nothing.
TEST_F(CameraControlTest, TheRecordCameraStandsAtTheWeaponWithinItsModesBounds) {
  thunk::RecordShootCameraControl& record = *thunk::ServiceProvider::RecordShootCameraControl();
  // In endlessPos and targetPos the x and y serve as a lower and an upper bound, not as a point;
  // only z is a coordinate of the camera.
  const engine::Vector3 e = record.endlessPos, t = record.targetPos, tr = record.treesPos;
  struct Case {
    GameMode mode;
    engine::Vector3 weapon;
    engine::Vector3 expected;
    float size;
  };
  // The weapons lie below, above and between the bounds. In Endless a height of e.x - 10 is raised
  // to e.x, the Fight row's midpoint passes unchanged, and in Target (t.x - 10, 10) becomes (t.x,
  // 29).
  const Case cases[] = {
      {GameMode::Endless, {5, e.x - 10, 0}, {5, e.x, e.z}, record.endlessSize},
      {GameMode::Race, {-8, e.y + 10, 0}, {-8, e.y, e.z}, record.endlessSize},
      {GameMode::Fight, {3, (e.x + e.y) / 2, 0}, {3, (e.x + e.y) / 2, e.z}, record.endlessSize},
      {GameMode::Target, {t.x - 10, 10, 0}, {t.x, 29, t.z}, record.targetSize},
      {GameMode::Target, {t.y + 10, 90, 0}, {t.y, 75, t.z}, record.targetSize},
      {GameMode::Trees, {6, 33, 0}, {tr.x, 33, tr.z}, record.treesSize},
      {GameMode::Meditation, {6, 33, 0}, record.meditationPos, record.mediationSize},
      {GameMode::Boom, {6, 33, 0}, record.boomPos, record.boomSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Mode(c.mode);
    Knife().GetTransform().SetPosition(c.weapon);
    // No frame runs between placing the weapon and this call, so physics cannot move it before the
    // camera reads its position.
    Manager().FullRecordTakeScreenshoot(1);
    EXPECT_EQ(record.thisTransform->Position(), c.expected);
    EXPECT_EQ(record.cam->orthographicSize, c.size);
    EXPECT_FALSE(record.cam->Enabled()) << "rendered only by the screen shooter";
  }
  Mode(GameMode::EndlessMultiPlayer);
  const engine::Vector3 before = record.thisTransform->Position();
  Knife().GetTransform().SetPosition({40, 40, 0});
  // Prepares the camera directly, without a shot; the weapon at 40, 40 would show in the position
  // if this mode followed it.
  record.PrepareCamera();
  EXPECT_EQ(record.thisTransform->Position(), before);
}

}  // namespace
}  // namespace test
