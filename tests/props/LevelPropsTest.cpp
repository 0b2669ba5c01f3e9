// The level props in the main scene with real physics: the detonator's reloads and taps,
// the knot, the egg, the bees' nest across a restart, the shakes of leaves and grass, the
// caterpillar and a platform's idle sound.
#include <gtest/gtest.h>

#include <cmath>

#include "PropsFixture.h"
#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/records/PlayerDataU1.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Application.h"
#include "engine/time/Clock.h"
#include "props/BeesControl.h"
#include "props/CaterpillarMove.h"
#include "props/EggControl.h"
#include "props/GrassControll.h"
#include "props/KnotControl.h"
#include "props/LeafsControl.h"
#include "props/PlatfromIdleSound.h"
#include "props/TntControl.h"

namespace {

// Builds one or two props per test away from the level, then sets them off with taps, probes or
// game events and checks their state over simulated time. Time moves in two ways: Frames steps the
// scene, while the nest test also advances the global clock by hand. Settings such as ads, sound
// and the local clock offset are shared state that tests set before the step that depends on them.
const engine::Vector3 kAt{-30, 24, 0};

class LevelPropsTest : public test::PropsTest {
 protected:
  void SetUp() override {
    // The tap limit of the detonator is worked out from the screen height, so the size is fixed
    // here and not left to the machine.
    engine::Application::SetScreen(1080, 1920, 420);
    BootIntoPlay();
  }
  // Seconds (in tenths) until the condition holds, at most `limit`.
  template <class F>
  double Until(F done, double limit) {
    double t = 0;
    // The condition is tested before any frame runs, so one that already holds returns 0. If it
    // never holds, the result is no less than the limit, which the video test relies on.
    while (!done() && t < limit) {
      Frames(6, 1.0 / 60);
      t += 0.1;
    }
    return t;
  }
  // Only the height differs between press and release, so the distance moved is purely vertical.
  static engine::PointerEventData Release(float pressY, float releaseY) {
    engine::PointerEventData e;
    e.pressPosition = {500, pressY};
    e.position = {500, releaseY};
    return e;
  }
};

TEST_F(LevelPropsTest, DetonatorReloadsWaitTenSecondsLongerEachTimeUpToSixty) {
  // With ads on, the reload would wait for a video and the times below would not hold.
  Manager().Data().noAds = true;
  auto* tnt = Prop("Detonator", kAt)->GetComponent<thunk::TntControl>();
  // Each wait is 10 s longer than the last; after 55 the next would be 65, which is held at 60.
  const double expected[] = {5, 15, 25, 35, 45, 55, 60, 60};
  for (double wait : expected) {
    const double waited = Until([&] { return tnt->Ready(); }, 80);
    // Until counts in steps of 0.1 s, so the tolerance must be wider than one step.
    EXPECT_NEAR(waited, wait, 0.15);
    auto tap = Release(800, 800);
    tnt->OnPointerUp(tap);
    EXPECT_FALSE(tnt->Ready());
    // The blast takes 2 s before the reload starts counting.
    Frames(120, 1.0 / 60);
  }
}

TEST_F(LevelPropsTest, DetonatorTapAllowsTouchSensHundredthsOfTheScreenAndCountsInTheRush) {
  Manager().Data().noAds = true;
  auto* tnt = Prop("Detonator", kAt)->GetComponent<thunk::TntControl>();
  Until([&] { return tnt->Ready(); }, 10);
  ASSERT_TRUE(tnt->Ready());
  auto far = Release(800, 800 + 19 * tnt->touchSens + 1);  // 1920 px: 19 px per hundredth
  tnt->OnPointerUp(far);
  EXPECT_TRUE(tnt->Ready()) << "one pixel too far is not a tap";
  // Exactly at the limit and in the other direction: the limit itself still counts as a tap, and
  // the sign of the movement does not matter.
  auto near = Release(800, 800 - 19 * tnt->touchSens);
  tnt->OnPointerUp(near);
  EXPECT_FALSE(tnt->Ready());
  // 125 frames are just over 2 s, enough for the blast to finish.
  Frames(125, 1.0 / 60);
  EXPECT_TRUE(Play().InZenCombo) << "the blast starts the golden rush";
  EXPECT_EQ(Quests().Steps(2), 1);

  const int bars = Play().ComboBars;
  // This is the second reload, which takes 15 s, so 20 is enough. The rush has to outlast it for
  // the next blast to fall inside, which the assertion below makes sure of.
  Until([&] { return tnt->Ready(); }, 20);
  ASSERT_TRUE(tnt->Ready());
  ASSERT_TRUE(Play().InZenCombo);
  auto again = Release(800, 800);
  tnt->OnPointerUp(again);
  Frames(125, 1.0 / 60);
  EXPECT_EQ(Quests().Steps(2), 2) << "a blast in the rush still counts";
  // Not an equality, as the check leaves room for bars to drop in the meantime; it only rules out
  // a gain.
  EXPECT_LE(Play().ComboBars, bars) << "and adds no bar";
}

TEST_F(LevelPropsTest, DetonatorWaitsForAVideoWhileAdsAreOn) {
  auto* tnt = Prop("Detonator", kAt)->GetComponent<thunk::TntControl>();
  EXPECT_GE(Until([&] { return tnt->Ready(); }, 40), 40) << "no video loaded and ads on";
  Manager().Data().noAds = true;
  // The wait was already running when ads were turned off. The limit is 10 s plus one 0.1 s step
  // of Until.
  EXPECT_LE(Until([&] { return tnt->Ready(); }, 12), 10.1) << "the next check, 10 s later at most";
}

TEST_F(LevelPropsTest, KnotDropsForAStickCloserThanTenUnits) {
  auto* knot = Prop("Knot", kAt)->GetComponent<thunk::KnotControl>();
  const engine::Vector3 k = knot->knot->Position();
  // Exactly 10 away on one axis is not close enough, so the knot must still hang after both
  // sticks.
  thunk::EventManager::KnifeThrusted(k + engine::Vector3{10, 0, 0}, true);
  thunk::EventManager::KnifeThrusted(k + engine::Vector3{0, -10, 0}, true);
  Frames(5);
  EXPECT_FALSE(knot->Dropped());
  // This stick is about 14 units away in a straight line but under 10 on each axis, so the axes
  // are compared separately.
  thunk::EventManager::KnifeThrusted(k + engine::Vector3{-9.9f, 9.9f, 0}, true);
  Frames(30);
  EXPECT_TRUE(knot->Dropped());
  EXPECT_LT(knot->knot->Position().y, k.y - 0.5f) << "it falls under physics";
  knot->GetGameObject().SetActive(false);
  EXPECT_FALSE(knot->Dropped());
  EXPECT_FLOAT_EQ(knot->knot->Position().y, k.y) << "hidden, it hangs again where it was";
}

TEST_F(LevelPropsTest, EggPays51CoinsInAll) {
  auto* egg = Prop("Egg", kAt)->GetComponent<thunk::EggControl>();
  const int before = Manager().Coins();
  engine::PointerEventData press;
  for (int i = 0; i < 60; ++i) {
    egg->OnPointerDown(press);
    Frames(1);
  }
  // 60 presses pay 51 coins, so the payout is not simply one coin per press.
  EXPECT_EQ(Manager().Coins(), before + 51);
}

// The fall is kept as a UTC instant: after saving and loading the records, with the local
// clock hours off UTC either way, the nest stays down until 30 s after its fall.
TEST_F(LevelPropsTest, FallenNestHangsAgainThirtySecondsLaterAcrossARestart) {
  // Three hours ahead of UTC and five hours behind it.
  for (int offsetMinutes : {180, -300}) {
    SCOPED_TRACE(offsetMinutes);
    engine::Clock::Main().SetLocalOffsetMinutes(offsetMinutes);
    // The offset also moves the nest, to x = -12 in the first round and x = -60 in the second, so
    // the two nests do not overlap.
    engine::GameObject* nestGo = Prop("BeesNest", kAt + engine::Vector3{offsetMinutes / 10.0f, 0, 0});
    auto* nest = nestGo->GetComponent<thunk::BeesControl>();
    ASSERT_FALSE(nest->IsFall());
    Probe("Blade", nestGo->GetTransform().Position() + engine::Vector3{-6, 1, 0}, {40, 0, 0});
    Frames(15);
    ASSERT_TRUE(nest->IsFall());
    Manager().pdCollector->SavePlayerData();
    Manager().pdCollector->LoadPlayerData();
    engine::Clock::Main().Advance(20);
    // No frames run between the clock steps, so hiding and showing the nest is what makes it look
    // at the time again.
    nestGo->SetActive(false);
    nestGo->SetActive(true);
    EXPECT_TRUE(nest->IsFall()) << "20 s after the fall";
    engine::Clock::Main().Advance(10);
    nestGo->SetActive(false);
    nestGo->SetActive(true);
    EXPECT_FALSE(nest->IsFall()) << "30 s after the fall";
  }
}

// A second shake during the first starts from where the first began, and the curves end
// at 0: the leaves and the grass end where they were.
TEST_F(LevelPropsTest, LeavesAndGrassShakeAndComeBackToTheirPlace) {
  auto* leaves = Prop("Leaves", kAt)->GetComponent<thunk::LeafsControl>();
  auto* grass = Prop("Grass", kAt + engine::Vector3{8, 0, 0})->GetComponent<thunk::GrassControll>();
  const engine::Vector3 leavesAt = leaves->GetTransform().Position(), grassAt = grass->GetTransform().Position();
  Probe("Blade", leavesAt + engine::Vector3{-6, 1.5f, 0}, {40, 0, 0});
  Probe("Blade", grassAt + engine::Vector3{-6, 1.2f, 0}, {40, 0, 0});
  Frames(14);
  EXPECT_TRUE(leaves->Shaking());
  EXPECT_TRUE(grass->Shaking());
  EXPECT_FALSE(leaves->CanVibrate());
  Frames(4);
  int points = 1;
  thunk::EventManager::KnifeTarget(points);  // a target hit shakes the leaves again at once
  Frames(60);
  EXPECT_FALSE(leaves->Shaking());
  EXPECT_EQ(leaves->GetTransform().Position(), leavesAt);
  EXPECT_EQ(grass->GetTransform().Position(), grassAt);
  EXPECT_EQ(grass->GetTransform().Position().z, grassAt.z);
  float force = 1;
  thunk::EventManager::KnifeSwiped(force);
  // The two props re-arm on different events: the swipe frees the leaves but leaves the grass
  // blocked until the restart.
  EXPECT_TRUE(leaves->CanVibrate()) << "a swipe re-arms the leaves";
  EXPECT_FALSE(grass->CanVibrate());
  thunk::EventManager::Restart();
  EXPECT_TRUE(grass->CanVibrate()) << "a restart re-arms the grass";
}

TEST_F(LevelPropsTest, CaterpillarCrawlsToItsEndAtItsSpeedAndStartsOver) {
  auto* caterpillar = Prop("Caterpillar", kAt)->GetComponent<thunk::CaterpillarMove>();
  const engine::Vector3 start = caterpillar->GetTransform().LocalPosition();
  caterpillar->Move();
  Frames(60, 1.0 / 60);
  // 60 frames of 1/60 s make one second, so the distance covered equals the speed.
  EXPECT_NEAR(caterpillar->GetTransform().LocalPosition().x - start.x, caterpillar->speed, 0.05f);
  caterpillar->Stop();
  const float stopped = caterpillar->GetTransform().LocalPosition().x;
  Frames(30);
  EXPECT_FLOAT_EQ(caterpillar->GetTransform().LocalPosition().x, stopped);
  caterpillar->Move();
  Frames(60 * 10, 1.0 / 60);
  // Ten seconds are more than the crawl needs, and it must rest exactly on its end point without
  // overshooting.
  EXPECT_EQ(caterpillar->GetTransform().LocalPosition(), start + caterpillar->endOffset);
  caterpillar->Move();
  Frames(1);
  EXPECT_LT(caterpillar->GetTransform().LocalPosition().x - start.x, 0.1f) << "from its place again";
}

TEST_F(LevelPropsTest, PlatformIdleSoundFollowsTheSoundSetting) {
  for (bool sound : {true, false}) {
    // Set before the platform is built and shown, so that the component finds the setting in place
    // when it becomes active.
    Manager().DataU1().sound = sound;
    engine::GameObject* platform = world.CreateGameObject("IdlePlatform");
    platform->SetActive(false);
    auto* source = platform->AddComponent<engine::AudioSource>();
    platform->AddComponent<thunk::PlatfromIdleSound>();
    platform->SetActive(true);
    EXPECT_EQ(source->Enabled(), sound);
  }
}

}  // namespace
