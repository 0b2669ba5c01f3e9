// The Endless row's living pieces in the whole scene: the golden bag's prize and leave, the
// helicopter's hover and fall, the moving platform's stop and go, and the clock's ticks.
#include <gtest/gtest.h>

#include "EndlessFixture.h"
#include "core/records/PlayerDataU2.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Quaternion.h"
#include "modes/endless/EndlessClockControl.h"
#include "modes/endless/EndlessGoldenBagControl.h"
#include "modes/endless/EndlessHelicopterControl.h"
#include "modes/endless/EndlessMovedPlatformControl.h"
#include "modes/endless/EndlessPrizeCounterControl.h"
#include "modes/CounterBars.h"
#include "play/PlatformControl.h"
#include "progression/PrizeCostControl.h"

namespace {

class EndlessPropsTest : public test::EndlessTest {
 protected:
  // A free platform of the pool whose name starts with prefix, shown at x (out of the pool).
  engine::Transform* FreePlatform(const std::string& prefix, float x) {
    // A reference to the generator's own pool: the platform is really taken out, so the generator
    // cannot draw it from there while the test uses it.
    auto& pool = Endless().endlessPool;
    for (auto it = pool.begin(); it != pool.end(); ++it)
      if ((*it)->GetGameObject().name.starts_with(prefix)) {
        engine::Transform* p = *it;
        // Erasing invalidates the iterator, which is why the pointer is copied first and the loop
        // is left straight after.
        pool.erase(it);
        p->SetPosition({x, -10, 0});
        p->GetGameObject().SetActive(true);
        // Does what a reuse does: pieces on the platform, such as a struck helicopter, go back to
        // their starting state.
        if (auto* control = p->GetGameObject().GetComponent<thunk::PlatformControl>()) control->ResetAdd();
        return p;
      }
    return nullptr;
  }
  // Gives the first collider on the platform or its children that is not a trigger, or null if
  // there is none. Landings are announced with this one.
  engine::Collider* SolidOf(engine::Transform* platform) {
    std::vector<engine::Collider*> colliders;
    platform->GetGameObject().GetComponentsInChildren<engine::Collider>(colliders);
    for (engine::Collider* c : colliders)
      if (!c->IsTrigger()) return c;
    return nullptr;
  }
  thunk::EndlessGoldenBagControl& Bag() {
    return *Endless().endlessGoldenBag->GetGameObject().GetComponent<thunk::EndlessGoldenBagControl>();
  }
};

TEST_F(EndlessPropsTest, TheBagPaysALandingOnItsPlatformOnceAndLeaves) {
  auto& quests = Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  // The second round runs with the club active, which triples the prize, and uses a platform 300
  // units further on. State carries over from the first round, so the checks compare with values
  // read at its start.
  for (bool club : {false, true}) {
    SCOPED_TRACE(club);
    Manager().ProfessionalClubActivated = club;
    engine::Transform* platform = FreePlatform("GrassPillar", club ? 300.4f : 0.4f);
    ASSERT_NE(platform, nullptr);
    engine::Transform* bag = Endless().endlessGoldenBag;
    // The bag is hidden while it is moved and shown again only once it is in place, so that it
    // becomes active at its new position.
    bag->GetGameObject().SetActive(false);
    bag->SetParent(platform, true);
    // Truncation goes towards zero, so -0.5 and 0.4 both give 0; rounding down would give -1 for
    // the bag. In the second round 300.2 and 300.4 both give 300.
    bag->SetPosition({club ? 300.2f : -0.5f, -10, 0});  // both truncate to the platform's whole x
    bag->GetGameObject().SetActive(true);
    Endless().endlessGoldenBagPlatforms.assign({platform});
    const int coins = Manager().Coins(), bags = Manager().DataU2().goldenBagCount;
    const int steps = quests.Steps(5);
    // The flag tells whether the weapon has landed on a new platform. With false, even the bag's
    // own platform pays nothing.
    thunk::EventManager::NewThrust(SolidOf(platform), false);
    EXPECT_EQ(Manager().Coins(), coins) << "the same platform never pays";
    thunk::EventManager::NewThrust(SolidOf(platform), true);
    const int prize = Bag().bagCost * (club ? 3 : 1);
    const thunk::PrizeCostControl& popUp = *world.FindObjectOfType<thunk::PrizeCostControl>(true);
    // The prize may still be waiting in the pop-up, so the coins and the pending sum are added;
    // the total is right both before and after the payment.
    EXPECT_EQ(Manager().Coins() + popUp.Pending(), coins + prize) << "announced, paid after the flight";
    EXPECT_EQ(Manager().DataU2().goldenBagCount, bags + 1);
    EXPECT_EQ(quests.Steps(5), steps + 1);
    EXPECT_EQ(Endless().GetDistanceToGoldenBug(), 0) << "the progress starts again";
    EXPECT_TRUE(Bag().exit);
    // The bag is already on its way out, so this second landing must add nothing. The frames that
    // follow give the flight time to pay and the bag time to go.
    thunk::EventManager::NewThrust(SolidOf(platform), true);
    Frames(150);
    EXPECT_EQ(Manager().Coins(), coins + prize) << "paid once";
    EXPECT_FALSE(bag->GetGameObject().ActiveSelf()) << "gone after its hit";
  }
}

TEST_F(EndlessPropsTest, ALandingOnAFullBagRowFlashesEveryBarAndHidesThem1sLater) {
  thunk::EndlessPrizeCounterControl& counter = *Play().endlessPrizeCounterControl;
  // A count of 0 in an animated call means that the bag has just been reached, so the row fills up
  // instead of emptying.
  Endless().endlessThrustCountFromGoldenBag = 0;
  counter.SetPrizeCounter(true);
  EXPECT_EQ(counter.bars.Shown(), counter.bars.Count());
  Frames(30);
  EXPECT_EQ(counter.bars.Shown(), counter.bars.Count());
  // 30 + 40 = 70 frames in all, just past the second. The check at 30 shows that the bars do not
  // vanish early.
  Frames(40);
  EXPECT_EQ(counter.bars.Shown(), 0);
}

TEST_F(EndlessPropsTest, ABagPassedGoesUnpaid) {
  engine::Transform* platform = FreePlatform("GrassPillar", 40);
  engine::Transform* beyond = FreePlatform("SandPillar", 60);
  engine::Transform* bag = Endless().endlessGoldenBag;
  bag->GetGameObject().SetActive(false);
  bag->SetParent(platform, true);
  bag->SetPosition({40, -10, 0});
  bag->GetGameObject().SetActive(true);
  const int coins = Manager().Coins();
  // The landing is at x 60, past the bag at 40, so the bag leaves without paying.
  thunk::EventManager::NewThrust(SolidOf(beyond), true);
  EXPECT_EQ(Manager().Coins(), coins);
  EXPECT_TRUE(Bag().exit);
}

TEST_F(EndlessPropsTest, AStruckHelicopterFallsOnceAndHoversAgainOnlyAfterReuse) {
  auto& quests = Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  engine::Transform* platform = FreePlatform("HeliPillar", 20);
  ASSERT_NE(platform, nullptr);
  auto* heli = platform->Find("Helicopter")->GetGameObject().GetComponent<thunk::EndlessHelicopterControl>();
  Frames(30);
  const float y = heli->GetTransform().Position().y;
  EXPECT_GE(y, heli->startY - 1e-3f);
  EXPECT_LE(y, heli->endY + 1e-3f);
  // The two ranges do not meet: the lowest point is under 30 and the highest at least 40, so the
  // hover spans more than 10 units whatever heights were picked.
  EXPECT_GE(heli->startY, 0);
  EXPECT_LT(heli->startY, 30);
  EXPECT_GE(heli->endY, 40);
  EXPECT_LT(heli->endY, 70);
  engine::Collision hit{.collider = Knife().GetGameObject().GetComponentInChildren<engine::Collider>()};
  heli->OnCollisionEnter(hit);
  // The same hit again: the quest must still count one step, as a body in contact can report more
  // than one collision.
  heli->OnCollisionEnter(hit);
  EXPECT_EQ(quests.Steps(36), 1) << "struck once";
  EXPECT_TRUE(heli->kickedHelicopter);
  auto* body = heli->GetGameObject().GetComponent<engine::Rigidbody>();
  // No longer kinematic, the body is left to the physics, which is what makes it fall in the
  // frames below.
  EXPECT_FALSE(body->IsKinematic());
  Frames(30);
  EXPECT_LT(heli->GetTransform().Position().y, y) << "it falls";
  // Hiding and showing alone must not repair the helicopter. Only ResetAdd, the reuse step, clears
  // the flag and makes the body kinematic again.
  platform->GetGameObject().SetActive(false);
  platform->GetGameObject().SetActive(true);
  EXPECT_TRUE(heli->kickedHelicopter) << "hidden and shown, it stays struck";
  platform->GetGameObject().GetComponent<thunk::PlatformControl>()->ResetAdd();
  EXPECT_FALSE(heli->kickedHelicopter);
  EXPECT_TRUE(body->IsKinematic());
  Frames(10);
  EXPECT_GE(heli->GetTransform().Position().y, heli->startY - 1e-3f);
}

// A weapon that meets the helicopter in a landing pose flies on, still armed: it is no platform
// (it hangs under its pillar's PlatformControl, so the landing test would take it for one).
TEST_F(EndlessPropsTest, AWeaponStrikingTheHelicopterFliesOnAndLandsNothing) {
  engine::Transform* platform = FreePlatform("HeliPillar", 20);
  ASSERT_NE(platform, nullptr);
  Frames(10);
  engine::Transform* landed = Endless().lastEndlessThrustedPlatform;
  engine::Collider* blade = Knife().thrustParametrs.at(0).contactCollider.Get();
  engine::Collider* heli = platform->Find("Helicopter")->GetGameObject().GetComponent<engine::Collider>();
  ASSERT_NE(blade, nullptr);
  ASSERT_NE(heli, nullptr);
  // The body starts out free, so that the check below can tell a stick, which would leave it
  // kinematic, from a weapon that flies on.
  Knife().thisRig->SetIsKinematic(false);
  Knife().GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 0));  // the rest pose: a stick on a platform
  Knife().knifeForced = true;
  // Built to look like a landing: the blade's collider touches the helicopter with the normal
  // straight up.
  engine::ContactPoint contact{heli->GetTransform().Position(), {0, 1, 0}, 0, blade, heli};
  // The collision only views the contact through a span, so contact has to stay alive until the
  // call returns.
  engine::Collision hit{heli, nullptr, {}, std::span<const engine::ContactPoint>(&contact, 1)};
  Knife().OnCollisionEnter(hit);
  EXPECT_TRUE(Knife().knifeForced) << "still armed";
  EXPECT_FALSE(Knife().gameOver);
  EXPECT_FALSE(Knife().thisRig->IsKinematic()) << "not stuck";
  EXPECT_EQ(Endless().lastEndlessThrustedPlatform, landed) << "the helicopter is never the landed platform";
}

TEST_F(EndlessPropsTest, AMovingPlatformStopsUnderTheWeaponAndMovesAfterAStickElsewhere) {
  engine::Transform* platform = FreePlatform("MovingCloud", 30);
  ASSERT_NE(platform, nullptr);
  // Only this child moves. It carries the solid collider, so the landing is announced with the
  // moving part and not with the platform itself.
  engine::Transform* part = platform->GetChild(0);
  EXPECT_EQ(part->GetGameObject().tag, "EndlessMovedPlatform");
  auto* mover = part->GetGameObject().GetComponent<thunk::EndlessMovedPlatformControl>();
  ASSERT_EQ(mover->curCollider, SolidOf(platform));
  auto y = [&] { return part->LocalPosition().y; };
  const float y0 = y();
  Frames(20);
  EXPECT_NE(y(), y0) << "it moves";
  thunk::EventManager::NewThrust(mover->curCollider, true);
  EXPECT_FALSE(mover->moving);
  const float stopped = y();
  Frames(20);
  // Compared exactly, since a stopped platform must not drift at all.
  EXPECT_EQ(y(), stopped) << "stopped under the weapon";
  // A stick on any other collider sets it moving again, even with the new-platform flag off.
  thunk::EventManager::NewThrust(SolidOf(&Endless().endlessTutorData[0].obj->GetTransform()), false);
  EXPECT_TRUE(mover->moving);
  Frames(7);
  EXPECT_NE(y(), stopped) << "moving again after a stick elsewhere";
  // Placing the weapon at the start of a level comes as its own event, not as a landing, and has
  // to stop the platform too.
  thunk::EventManager::FirstGeneration(mover->colliderTransform);
  EXPECT_FALSE(mover->moving) << "the weapon put on it stops it";
  // The platform counts as landed-on by its moving part.
  Endless().activePoolEndless.push_back(platform);
  // FreePlatform took the platform out of the pool without adding it to the row, so it was put
  // there by hand. The landing must then be recorded for the whole platform, not for its child.
  thunk::EventManager::NewThrust(mover->curCollider, true);
  EXPECT_EQ(Endless().lastEndlessThrustedPlatform, platform);
}

TEST_F(EndlessPropsTest, TheClockTicksWithItsPendulum) {
  engine::Transform* clock = Named("Clock01");
  ASSERT_NE(clock, nullptr);
  clock->GetGameObject().SetActive(true);
  auto* control = clock->GetGameObject().GetComponent<thunk::EndlessClockControl>();
  Frames(200);
  // A lower bound and not an exact count, so the test does not depend on where in its swing the
  // pendulum starts.
  EXPECT_GE(control->ticks, 3);
}

}  // namespace
