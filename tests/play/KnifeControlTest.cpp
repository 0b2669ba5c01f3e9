// The weapon in the whole main scene with real physics: swipes on the touch surface or
// touch points injected at the weapon, sticks, grazes and losses on the test level.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "core/records/PlayerComplexity.h"
#include "engine/physics/Collision.h"
#include "engine/object/Transform.h"
#include "play/Generator.h"
#include "play/PlatformControl.h"
#include "screens/FirstDateModule.h"

namespace {

// Throws the weapon on the test level and checks the events, flags and complexity counters that
// follow. Swipe goes through the touch surface, InjectedSwipe hands the weapon its touch points
// directly, and some tests place and arm the weapon themselves. Events gather in the fixture's
// list, which Count and UntilLanded read, so a test that waits for a second landing clears it
// first. The weapon is kinematic at rest and dynamic in flight, and knifeForced has to be set
// before its contacts are judged.
class KnifeControlTest : public test::PlayTest {
 protected:
  void SetUp() override { BootIntoPlay(); }

  // Press and release with touch points given in world units at the weapon.
  void InjectedSwipe(engine::Vector3 from, engine::Vector3 to) {
    // The override must hold the press point when OnKnifeTouched runs and the release point when
    // ThrowKnife runs. The reset at the end leaves no injected point behind for later input.
    Knife().touchOverride = from;
    Knife().OnKnifeTouched();
    Knife().touchOverride = to;
    Knife().ThrowKnife();
    Knife().touchOverride.reset();
  }
  int Count(const std::string& e) { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  // Frames until a stick or a loss, at most n.
  void UntilLanded(int n = 200) {
    // The events are checked before each frame, so a stick or loss still in the list from an
    // earlier throw ends the wait at once. Running out of frames is not reported here; callers
    // assert the count afterwards.
    for (int i = 0; i < n && Count("thrusted") + Count("gameOver") == 0; ++i) Frames(1);
  }
  engine::GameObject* Platform(int i) { return world.Find("Platform" + std::to_string(i)); }
};

TEST_F(KnifeControlTest, PlayStartsWithTheLightKnifeAtRestOnTheSpawnPlatform) {
  ASSERT_NE(Play().GetCurrentKnifeControl(), nullptr);
  EXPECT_EQ(Knife().GetGameObject().name, "KitchenKnife");
  EXPECT_TRUE(Knife().GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(Knife().thisRig->IsKinematic());
  EXPECT_TRUE(Knife().canKnifeForce);
  const engine::Vector3 spawn = Platform(0)->GetTransform().Position();
  EXPECT_NEAR(Knife().GetTransform().Position().x, spawn.x, 1e-3f);
  EXPECT_NEAR(Knife().GetTransform().Position().y, spawn.y, 1e-3f);
}

TEST_F(KnifeControlTest, ASwipeOfExactlyTheDeadZoneThrowsAndAShorterOneDoesNot) {
  const float dead = Knife().swipeForceDeadZone;
  const engine::Vector3 at = Knife().GetTransform().Position();
  // Just under the limit: with a dead zone of 10 this swipe is 9.99 long and must not throw, while
  // the full 10 below must, so the limit itself belongs to the throwing side.
  InjectedSwipe(at, at + engine::Vector3{0, dead * 0.999f, 0});
  EXPECT_EQ(Count("swiped"), 0);
  EXPECT_TRUE(Knife().thisRig->IsKinematic());
  EXPECT_FALSE(Knife().knifeTouched) << "the press is used up";
  InjectedSwipe(at, at + engine::Vector3{0, dead, 0});
  // The list was not cleared, so a total of 1 also confirms that the shorter swipe added nothing.
  EXPECT_EQ(Count("swiped"), 1);
  EXPECT_FALSE(Knife().thisRig->IsKinematic());
  EXPECT_EQ(Knife().turnDirection, thunk::Direction::Left) << "straight up spins +1";
}

TEST_F(KnifeControlTest, ALongSwipeThrowsWithTheLengthCutTo50AndASwipeRightSpinsRight) {
  float swiped = 0;
  struct Catch : engine::Component {
    float* out;
    void On(float& v) { *out = v; }
  };
  // The listener writes through out into a local of the test, so out has to be set before the
  // swipe fires the event.
  auto* c = world.CreateGameObject("Catch")->AddComponent<Catch>();
  c->out = &swiped;
  thunk::EventManager::onKnifeSwiped.Add(c, &Catch::On);
  const engine::Vector3 at = Knife().GetTransform().Position();
  // The swipe is about 85.4 long (900 + 6400 = 7300, square root 85.4), beyond the cut at 50, so
  // the curve is read at 50 / 50 = 1.
  InjectedSwipe(at, at + engine::Vector3{30, 80, 0});
  // F = f * distanceRatio(50 / 50) * forceRatio.
  EXPECT_FLOAT_EQ(swiped, 80 * Knife().distanceRatio.Evaluate(1) * Knife().forceRatio);
  EXPECT_EQ(Knife().turnDirection, thunk::Direction::Right);
  Frames(2);
  EXPECT_LT(Knife().thisRig->AngularVelocity().z, 0) << "direction -1 turns clockwise";
}

TEST_F(KnifeControlTest, AMediumSwipeSticksOnTheNextPlatformNewThrustFirst) {
  Swipe(100, 450);
  UntilLanded();
  ASSERT_EQ(Count("thrusted"), 1) << "a medium swipe up and right sticks";
  // The exact size guards the indexing below and rules out a further event, such as a loss.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], "swiped");
  EXPECT_EQ(events[1], "newThrust");
  EXPECT_EQ(events[2], "thrusted");
  EXPECT_TRUE(newPlatformFlags.back()) << "platform 1 lies right of the spawn platform";
  EXPECT_TRUE(Knife().thisRig->IsKinematic());
  EXPECT_EQ(Knife().prevThrustCollider.Get(), Platform(1)->GetComponent<engine::Collider>());
  const thunk::PlayerComplexity& c = Manager().pdCollector->playerComplexity;
  // One stick moves the pair by a point each way: sticks up to 1, not-sticks from their bound of
  // 100 down to 99.
  EXPECT_EQ(c.comboComplexitySticks, 1);
  EXPECT_EQ(c.comboComplexityNotSticks, 99);

  // Straight up lands back on the same platform: a stick, never a new platform.
  events.clear();
  Frames(10);
  Swipe(0, 450);
  // With the first stick still in the list this wait would end before the weapon had moved. The
  // flag list is not cleared, so back() below reads the latest entry.
  UntilLanded();
  ASSERT_EQ(Count("thrusted"), 1);
  EXPECT_FALSE(newPlatformFlags.back());
}

// No throw has stuck on the spawn platform before this one, yet the first landing there must
// already count as a known platform.
TEST_F(KnifeControlTest, AStickBackOnTheSpawnPlatformIsNotNew) {
  Swipe(0, 450);
  UntilLanded();
  ASSERT_EQ(Count("thrusted"), 1);
  EXPECT_FALSE(newPlatformFlags.back());
}

TEST_F(KnifeControlTest, ACarelessSwipeLosesAndTheWeaponIsBackHalfASecondLater) {
  // Taken before the throw, as the restart has to bring the weapon back to this very spot.
  const engine::Vector3 rest = Knife().GetTransform().Position();
  Swipe(300, 750);
  UntilLanded(300);
  ASSERT_EQ(Count("gameOver"), 1);
  EXPECT_EQ(Manager().GameState(), thunk::GameState::GameOver);
  EXPECT_EQ(Manager().pdCollector->playerComplexity.comboComplexityNotSticks, 100) << "clamped at the bound";
  // Together with the three frames below, this brackets the restart between frame 28 and frame 31
  // after the loss, around the 30 frames that half a second takes at 60 a second.
  Frames(28);
  EXPECT_EQ(Count("restart"), 0);
  Frames(3);
  EXPECT_EQ(Count("restart"), 1);
  EXPECT_EQ(Manager().GameState(), thunk::GameState::GamePlay);
  EXPECT_NEAR(Knife().GetTransform().Position().x, rest.x, 1e-3f);
  EXPECT_TRUE(Knife().thisRig->IsKinematic());
}

TEST_F(KnifeControlTest, AWeaponDroppedHandleFirstWhileArmedLoses) {
  // Upside down above the second platform, in flight and armed.
  Knife().thisRig->SetIsKinematic(false);
  // Turned by 180 degrees and 12 units straight above the platform, the weapon falls onto it with
  // the wrong end first.
  Knife().GetTransform().SetPositionAndRotation(Platform(1)->GetTransform().Position() + engine::Vector3{0, 12, 0},
                                                engine::Quaternion::Euler(0, 0, 180));
  // No throw has armed the weapon, so the flag is set by hand; without it the contact would not be
  // judged and no loss would come.
  Knife().knifeForced = true;
  UntilLanded(120);
  EXPECT_EQ(Count("gameOver"), 1);
  EXPECT_EQ(Count("thrusted"), 0);
  EXPECT_TRUE(Knife().gameOver);
}

// A weapon that stuck steeply with its tip on a platform's edge stands beyond the edge: its next
// throw must still be armed (its height trigger leaves the platform's trigger), or nothing it
// meets is judged and it bounces about until it comes to rest.
TEST_F(KnifeControlTest, AWeaponStuckSteeplyPastAPlatformsEdgeIsArmedByItsNextThrow) {
  const engine::Vector3 top = Platform(1)->GetTransform().Position();
  const float half = Platform(1)->GetComponent<thunk::PlatformControl>()->width / 2;
  // Measured from the platform's centre: on a platform 10 wide, half is 5 and the weapon stands
  // 7.1 to the right, 2.1 past the edge.
  Knife().GetTransform().SetPositionAndRotation(top + engine::Vector3{half + 2.1f, 1.4f, 0},
                                                engine::Quaternion::Euler(0, 0, 308));
  // Gives physics frames to register the weapon in its new place, since a trigger can only be left
  // after an overlap has been noticed.
  Frames(3);
  Swipe(100, 450);
  bool armed = false;
  // The flag is sampled every frame and the first true is kept, so arming counts even if a later
  // landing clears it again.
  for (int i = 0; i < 90 && !armed; ++i) {
    armed = Knife().knifeForced;
    Frames(1);
  }
  EXPECT_TRUE(armed);
}

TEST_F(KnifeControlTest, AnUnlistedPartIsIgnoredThreeTimesAndLosesOnTheFourth) {
  // The cleaver's spine has no windows of its own: it grazes inside entry 0's windows.
  Play().ChangeWeapon(9, thunk::CoinsRatio::None, thunk::Weight::None);
  Frames(2);
  ASSERT_EQ(Knife().GetGameObject().name, "Cleaver");
  engine::Collider* spine = Knife().GetTransform().Find("Spine")->GetGameObject().GetComponent<engine::Collider>();
  engine::Collider* platform = Platform(1)->GetComponent<engine::Collider>();
  Knife().thisRig->SetIsKinematic(false);
  Knife().knifeForced = true;
  Knife().contactsCount = 0;
  Knife().GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 10));
  // The collision below holds a span over this local, not a copy, so the contact must live as long
  // as hit is used, including the last call of the test.
  engine::ContactPoint contact{{0, 0, 0}, {0, 1, 0}, 0, spine, platform};
  engine::Collision hit{platform, nullptr, {}, std::span<const engine::ContactPoint>(&contact, 1)};
  for (int i = 1; i <= 3; ++i) {
    Knife().OnCollisionEnter(hit);
    EXPECT_EQ(Knife().contactsCount, i);
    EXPECT_FALSE(Knife().gameOver);
  }
  // The count stands at 3 now, the most that is forgiven, so the same contact at the same angle
  // loses.
  Knife().OnCollisionEnter(hit);
  EXPECT_TRUE(Knife().gameOver);
  EXPECT_EQ(Count("gameOver"), 1);

  // Outside entry 0's normal windows it loses at once.
  thunk::EventManager::Restart();
  // The restart put the weapon back to rest, so flight and arming are set up again. Zeroing the
  // count makes sure that the coming loss is due to the angle and not to a fourth graze.
  Knife().thisRig->SetIsKinematic(false);
  Knife().knifeForced = true;
  Knife().contactsCount = 0;
  Knife().GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 180));
  Knife().OnCollisionEnter(hit);
  EXPECT_TRUE(Knife().gameOver);
}

TEST_F(KnifeControlTest, OnboardingThrowStatesRefuseAThrowUntilTheDragIsComplete) {
  for (int state : {3, 5, 14, 25, 26, 27}) {
    Manager().pdCollector->playerDataU11.firstDateState = state;
    // Writing the number into the record is not enough; LoadState makes the onboarding module take
    // it over.
    Manager().firstDateModule->LoadState();
    Manager().CompleteDrag = false;
    events.clear();
    const engine::Vector3 at = Knife().GetTransform().Position();
    InjectedSwipe(at, at + engine::Vector3{2, 25, 0});
    EXPECT_EQ(Count("swiped"), 0) << state;
    EXPECT_TRUE(Knife().knifeTouched) << "the press stays armed in state " << state;
    Manager().CompleteDrag = true;
    // There is no second press: the refused one is still armed, so a release alone must throw.
    // InjectedSwipe has reset the override, so the release point is set again.
    Knife().touchOverride = at + engine::Vector3{2, 25, 0};
    Knife().ThrowKnife();
    Knife().touchOverride.reset();
    EXPECT_EQ(Count("swiped"), 1) << state;
    // Brings the weapon back to rest, so the next state begins with one that can be thrown.
    thunk::EventManager::Restart();
    Frames(1);
  }
}

TEST_F(KnifeControlTest, AStickInEndlessMovesOnlyEndlessPair) {
  Manager().SetNewMode(thunk::GameMode::Endless);
  Frames(3);
  ASSERT_EQ(Manager().GetGeneratorMode(), thunk::GameMode::Endless);
  Swipe(100, 450);
  UntilLanded();
  ASSERT_EQ(Count("thrusted"), 1);
  // Starts from a default record and changes the arcade pair alone; comparing whole records makes
  // a change to another mode's pair fail too.
  thunk::PlayerComplexity expected;
  expected.arcadeComplexitySticks = 1;
  expected.arcadeComplexityNotSticks = 99;
  EXPECT_EQ(Manager().pdCollector->playerComplexity, expected);
}

TEST_F(KnifeControlTest, ArmingNeedsTheOwnHeightTriggerLeavingWhileInFlight) {
  engine::Collider* own = Knife().heightCollider;
  ASSERT_NE(own, nullptr);
  // The three calls change one condition at a time: right collider at rest, wrong collider in
  // flight, then right collider in flight, which alone arms.
  thunk::EventManager::KnifeForced(own);
  EXPECT_FALSE(Knife().knifeForced) << "a weapon at rest ignores it";
  Knife().thisRig->SetIsKinematic(false);
  thunk::EventManager::KnifeForced(Platform(0)->GetComponent<engine::Collider>());
  EXPECT_FALSE(Knife().knifeForced) << "another collider";
  thunk::EventManager::KnifeForced(own);
  EXPECT_TRUE(Knife().knifeForced);
  // Arming uses up canKnifeForce, which is true while the weapon waits for a throw.
  EXPECT_FALSE(Knife().canKnifeForce);
}

}  // namespace
