// A run's life cycle in the whole main scene: the anti-stuck watch with real physics, the
// automatic restart, what a restart keeps by mode, the Boom grace after a stick, the Trees
// revive, and the menu stopping every timer of the run.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "doubles/RecordingGuiManager.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "platform/RecordingAdsDevice.h"
#include "core/records/PlayerData.h"
#include "play/ModeTable.h"
#include "core/records/PlayerDataU2.h"
#include "screens/GuiManager.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;
using thunk::GameState;

// The play fixture logs event names; this one adds when they fired. SetUp boots into play, then
// puts a Timer component in the same world, whose handlers write through owner into the fields
// below. The tests raise events or step frames, then read those fields beside the manager's state.
// Delays are measured on the world clock, so they advance with Frames and not with real time.
class RunLifeCycleTest : public test::PlayTest {
 protected:
  // The device is installed in the constructor because SetUp boots the scene, which must find it
  // already in place.
  RunLifeCycleTest() : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()) {}
  void SetUp() override {
    BootIntoPlay();
    // Subscribing after the boot keeps whatever fires during start-up out of the recorded times
    // and counts.
    auto* timer = world.CreateGameObject("Timer")->AddComponent<Timer>();
    timer->owner = this;
    EventManager::onKnifeSwiped.Add(timer, &Timer::Swiped);
    EventManager::onGameOver.Add(timer, &Timer::Over);
    EventManager::onRestart.Add(timer, &Timer::Restarted);
    EventManager::onContinueBoom.Add(timer, &Timer::Boom);
    EventManager::onContinueTarget.Add(timer, &Timer::Target);
    EventManager::onChangeWeapon.Add(timer, &Timer::Changed);
  }

  double Now() const { return world.GetTime().time; }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  // A failed ASSERT in here leaves this helper but not the calling test, which goes on in the
  // wrong mode with the failure recorded.
  void Mode(GameMode mode) {
    Manager().SetNewMode(mode);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), mode);
  }
  test::RecordingGuiManager& Gui() { return Recorded<test::RecordingGuiManager>(Manager().guiManager.Get()); }

  struct Timer : engine::Component {
    RunLifeCycleTest* owner = nullptr;
    void Swiped(float&) { owner->swipedAt = owner->Now(); }
    // Each loss overwrites the one before, so lostAt and lostOn describe the latest loss raised.
    void Over(engine::Collider* c) {
      owner->lostAt = owner->Now();
      owner->lostOn = c;
    }
    void Restarted() { owner->restartedAt = owner->Now(); }
    void Boom() { ++owner->boomContinues; }
    void Target() { ++owner->targetContinues; }
    void Changed(int index, thunk::CoinsRatio, thunk::Weight) { owner->changedTo.push_back(index); }
  };

  thunk::platform::RecordingAdsDevice& ads;
  // A negative time means the event has not been seen yet; the waiting loops run on that.
  double swipedAt = -1, lostAt = -1, restartedAt = -1;
  engine::Collider* lostOn = nullptr;
  int boomContinues = 0, targetContinues = 0;
  std::vector<int> changedTo;
};

TEST_F(RunLifeCycleTest, AWeaponAtRestThatNeitherSticksNorLosesIsLostAndRestartsHalfASecondLater) {
  // A swipe just past the dead zone: the weapon hops, never leaves its platform's trigger
  // (so no contact counts) and comes to rest on its platform or on a plain slab around it,
  // which neither sticks nor loses.
  const engine::Vector3 at = Knife().GetTransform().Position();
  engine::GameObject* slab = world.CreateGameObject("Slab");
  slab->GetTransform().SetPosition(at + engine::Vector3{0, -2, 0});
  slab->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {40, 1, 10}});
  // The touch is scripted in world coordinates instead of through Swipe, so its length can be set
  // against the dead zone exactly: press on the weapon, move up by 1.05 times the zone, release.
  Knife().touchOverride = at;
  Knife().OnKnifeTouched();
  Knife().touchOverride = at + engine::Vector3{0, Knife().swipeForceDeadZone * 1.05f, 0};
  Knife().ThrowKnife();
  // Dropped once the throw is made, so the scripted point does not stay in force for the rest of
  // the test.
  Knife().touchOverride.reset();
  ASSERT_GE(swipedAt, 0) << "the hop was a throw";
  // The cap of 600 frames, about 10 s, turns a watch that never fires into a failed check instead
  // of an endless loop.
  for (int i = 0; i < 600 && lostAt < 0; ++i) Frames(1);
  ASSERT_GE(lostAt, 0) << "the watch turned the rest into a loss";
  EXPECT_GE(lostAt - swipedAt, 1.0 - 1e-6) << "not before 1 s after the swipe";
  EXPECT_EQ(lostOn, &engine::Collider::Empty())
      << "the watch's loss names no object, not " << (lostOn && lostOn->HasObject() ? lostOn->GetGameObject().name : "none");
  EXPECT_FALSE(Knife().knifeForced) << "the weapon never armed";
  EXPECT_EQ(Manager().GameState(), GameState::GameOver);
  // Read after the first loss has been booked, so a second booking would show as a difference.
  const float notSticks = Manager().pdCollector->playerComplexity.comboComplexityNotSticks;

  // A second loss while the first is booked changes nothing.
  EventManager::GameOver(&engine::Collider::Empty());
  // No frame runs between the two losses, so lostAt holds the same time even if the second one
  // writes it again, and the 0.5 s below still counts from the first.
  EXPECT_EQ(Manager().pdCollector->playerComplexity.comboComplexityNotSticks, notSticks);
  EXPECT_TRUE(Play().IsAutoRestartPending());

  for (int i = 0; i < 60 && restartedAt < 0; ++i) Frames(1);
  ASSERT_GE(restartedAt, 0);
  // Together with the lower bound on the next line this allows from 0.5 s to one frame more; the
  // 1e-6 there absorbs rounding in the summed frame times.
  EXPECT_NEAR(restartedAt - lostAt, 0.5, 1.0 / 59.0) << "the first frame 0.5 s after the loss";
  EXPECT_GE(restartedAt - lostAt, 0.5 - 1e-6);
  EXPECT_EQ(Count("restart"), 1) << "one restart for the two losses";
  EXPECT_EQ(Manager().GameState(), GameState::GamePlay);
  EXPECT_FALSE(Play().IsAutoRestartPending()) << "the restart stopped the task that fired it";
  // A second restart task left by the repeated loss would be due within these 60 frames, about 1
  // s.
  Frames(60);
  EXPECT_EQ(Count("restart"), 1);
}

TEST_F(RunLifeCycleTest, ARestartClearsTheScoreExceptInEndlessAndRace) {
  struct Case {
    GameMode mode;
    int shownAfter;  // -1: the Race counter (its weapon number)
  } cases[] = {
      {GameMode::Endless, 7}, {GameMode::Meditation, 0}, {GameMode::Trees, 0},
      {GameMode::Target, 0},  {GameMode::Race, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(thunk::ModeRowOf(c.mode).name);
    Mode(c.mode);
    // Shown and actual score are set alike, as if all points had already reached the counter.
    Play().SetCurrentNumberStat(7);
    Play().ActualCurrentNumberStat = 7;
    Play().lastCurrentNumberStat = 0;
    EventManager::GameOver(&engine::Collider::Empty());
    // 31 frames are about 0.52 s, just past the 0.5 s before the automatic restart.
    Frames(31);
    ASSERT_EQ(Manager().GameState(), GameState::GamePlay);
    // Race is read after the restart because the loss itself may move the weapon index; the
    // counter shows that index plus one.
    const int expected = c.shownAfter < 0 ? Play().RaceWeaponIndex() + 1 : c.shownAfter;
    EXPECT_EQ(Play().CurrentNumberStat, expected);
    EXPECT_EQ(Gui().currentNumber->GetText(), std::to_string(expected)) << "the read-out follows";
    if (c.mode == GameMode::Endless) {
      EXPECT_EQ(Play().ActualCurrentNumberStat, 7);
    }
  }
}

TEST_F(RunLifeCycleTest, ALossWithinASecondOfABoomStickDoesNotLose) {
  Mode(GameMode::Boom);
  EventManager::KnifeThrusted(Knife().GetTransform().Position(), true);
  // Half of the 1 s grace: the loss falls inside it, and the 30 frames after it carry the clock
  // just past 1 s.
  Frames(30);
  EventManager::GameOver(&engine::Collider::Empty());
  EXPECT_EQ(Manager().GameState(), GameState::GamePlay) << "the continuation is pending";
  Frames(30);
  EXPECT_EQ(boomContinues, 1) << "1 s after the stick";
  EventManager::GameOver(&engine::Collider::Empty());
  EXPECT_EQ(Manager().GameState(), GameState::GameOver) << "after it a loss counts";
  // One attempt for two losses: the one inside the grace cost nothing.
  EXPECT_EQ(Play().boomAttemptsSpent, 1);
}

TEST_F(RunLifeCycleTest, TheMenuStopsTheBoomAndTargetContinuations) {
  // Boom: no continuation over the menu.
  Mode(GameMode::Boom);
  EventManager::KnifeThrusted(Knife().GetTransform().Position(), true);
  EventManager::Menu();
  // 70 frames outlast the 1 s continuation, so a timer that survived the menu would have fired.
  Frames(70);
  EXPECT_EQ(boomContinues, 0);

  // Target: a hit's continuation neither.
  Manager().SetNewMode(GameMode::Target);
  // The Boom half ended in the menu, so play has to be entered again after the mode is set.
  EventManager::GamePlay();
  Frames(3);
  int points = 3;
  EventManager::KnifeTarget(points);
  EventManager::Menu();
  Frames(70);
  EXPECT_EQ(targetContinues, 0);
  EXPECT_EQ(Manager().GameState(), GameState::Menu);
}

TEST_F(RunLifeCycleTest, ATreesLossHighEnoughOffersTheReviveWhichRestoresTheLastStickPose) {
  Mode(GameMode::Trees);
  ads.SetReady(thunk::platform::AdFormat::Rewarded, true);
  const int most = Play().treesMaxRowReviveCount;
  // With no revive allowed the loop below would run zero times and check nothing.
  ASSERT_GE(most, 1);
  // The last stick's pose, somewhere up the trunk.
  Knife().GetTransform().SetPositionAndRotation({2, 31, 0}, engine::Quaternion::Euler(0, 0, 12));
  EventManager::KnifeThrusted(Knife().GetTransform().Position(), true);
  // Taken once, before the losses, so each revive is held against the same stick.
  const engine::Vector3 pose = Play().lastKnifePos;
  ASSERT_NEAR(pose.y, 31, 1e-4f);

  for (int revive = 0; revive < most; ++revive) {
    SCOPED_TRACE(revive);
    // 10 is the lowest counter that gets the offer; the 9 tried further down is refused.
    Play().SetCurrentNumberStat(10);
    // Moved well away from the stored pose, so the position checks cannot pass unless the revive
    // puts the weapon back.
    Knife().GetTransform().SetPosition({-8, 2, 0});  // where it fell
    ads.SetReady(thunk::platform::AdFormat::Rewarded, true);
    events.clear();
    EventManager::GameOver(&engine::Collider::Empty());
    Frames(31);
    EXPECT_EQ(Count("restart"), 0) << "the revive is offered instead";
    ASSERT_TRUE(Gui().revivePopUpOpen);
    // The answer starts the video, so LastShow is read after it; the revive is then checked once
    // the show has ended as watched.
    Manager().ButtonReviveYes();
    ads.EndShow(ads.LastShow(), thunk::platform::AdShow::Watched);
    Frames(2);
    EXPECT_FALSE(Gui().revivePopUpOpen);
    EXPECT_EQ(Manager().GameState(), GameState::GamePlay);
    EXPECT_NEAR(Knife().GetTransform().Position().x, pose.x, 1e-3f);
    EXPECT_NEAR(Knife().GetTransform().Position().y, pose.y, 1e-3f);
    EXPECT_EQ(Play().reviveCount, revive + 1);
  }
  // Revives used up in a row: the next loss restarts.
  Play().SetCurrentNumberStat(10);
  events.clear();
  EventManager::GameOver(&engine::Collider::Empty());
  Frames(31);
  EXPECT_EQ(Count("restart"), 1);
  EXPECT_FALSE(Gui().revivePopUpOpen);

  // Below the height, or with no video ready, a loss restarts too.
  for (auto [counter, ready] : {std::pair{9, true}, std::pair{12, false}}) {
    // With the revive count back at zero, a refusal can come just from the case itself: 9 is one
    // short of the height, and 12 is high enough but has no video.
    Play().reviveCount = 0;
    ads.SetReady(thunk::platform::AdFormat::Rewarded, ready);
    Play().SetCurrentNumberStat(counter);
    events.clear();
    EventManager::GameOver(&engine::Collider::Empty());
    Frames(31);
    EXPECT_EQ(Count("restart"), 1) << counter << " " << ready;
  }
}

}  // namespace

namespace {

TEST_F(RunLifeCycleTest, AWeaponPlacedAnewBooksAndClearsTheRunExceptInRace) {
  for (auto [mode, kept] : {std::pair{GameMode::Endless, false}, std::pair{GameMode::Target, false},
                            std::pair{GameMode::Race, true}}) {
    SCOPED_TRACE(thunk::ModeRowOf(mode).name);
    Mode(mode);
    Play().SetCurrentNumberStat(9);
    Play().ActualCurrentNumberStat = 9;
    // The state is set without raising the loss event, so the best checked at the end is not owed
    // to that event's handlers.
    Manager().SetGameState(GameState::GameOver);
    EventManager::SetWeapon();
    EXPECT_EQ(Manager().GameState(), GameState::GamePlay);
    // Checked with no frame in between: SetWeapon clears the 9 at once in Endless and Target,
    // while Race keeps it.
    EXPECT_EQ(Play().ActualCurrentNumberStat, kept ? 9 : 0);
    EXPECT_FALSE(Play().IsAutoRestartPending());
  }
  EXPECT_EQ(Manager().Data().targetMaxCombo, 9) << "Target booked its best first";
}

}  // namespace
