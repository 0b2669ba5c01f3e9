// The Trees drone in the main scene: its rise after each stick, when it turns solid, the
// knock-down and the chest with their prize and counts, the new drone, and its coin rows.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../play/PlayFixture.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU2.h"
#include "doubles/RecordingAchivmentsControl.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "modes/trees/DroneControl.h"
#include "progression/AchivmentsControl.h"
#include "progression/DailyQuestsControl.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;

// Checks the Trees drone in a running play scene, from the first press to the coins it leaves.
// SetUp subscribes a small recording component to the prize event, switches to Trees and lets
// three frames pass. The tests then raise landing events or hand a collider straight to
// SetCollision, and read back the drone's fields and the recorded prizes. Counters and pools carry
// over between the cases of a test, so a repeated case starts with a Restart and two frames and
// compares against values read just before it acts.
class TreesDroneTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    auto* prizes = world.CreateGameObject("Prizes")->AddComponent<Prizes>();
    prizes->owner = this;
    EventManager::onGetPrize.Add(prizes, &Prizes::Got);
    Manager().SetNewMode(GameMode::Trees);
    Frames(3);
    ASSERT_TRUE(Drone().GetGameObject().ActiveInHierarchy()) << "the drone acts while the Trees level shows";
  }
  thunk::DroneControl& Drone() { return *thunk::ServiceProvider::DroneControl(); }
  float DroneY() { return Drone().droneTransform->Position().y; }
  void KnifeAt(float y) {
    engine::Vector3 p = Knife().GetTransform().Position();
    Knife().GetTransform().SetPosition({p.x, y, p.z});
  }
  // A stick at height y, then time for the rise.
  void StickAt(float y, int frames = 70) {
    // The event carries only a point, so the weapon's transform is put at the same height first;
    // code that reads either one then sees the same landing.
    KnifeAt(y);
    EventManager::KnifeThrusted({0, y, 0}, true);
    // The default of 70 frames lets the rise finish; callers that only count landings pass 1 or 2.
    Frames(frames);
  }
  engine::Collider* DroneCollider() { return Drone().droneTransform->GetGameObject().GetComponent<engine::BoxCollider>(); }
  engine::Collider* ChestCollider() { return Drone().chestTransform->GetGameObject().GetComponent<engine::BoxCollider>(); }
  test::RecordingDailyQuestsControl& Quests() {
    return Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }

  // Got takes the amount by reference but only copies it into the fixture's list, so recording
  // leaves the prize as it was.
  struct Prizes : engine::Component {
    TreesDroneTest* owner = nullptr;
    void Got(int& coins) { owner->prizes.push_back(coins); }
  };
  std::vector<int> prizes;
};

TEST_F(TreesDroneTest, TheFirstPressHidesTheHintAndEachStickRaisesTheDroneAlongItsHeightsCurve) {
  thunk::DroneControl& drone = Drone();
  ASSERT_TRUE(drone.droneMessage->ActiveSelf());
  Manager().ClickDetectorPointerDown();
  EXPECT_FALSE(drone.droneMessage->ActiveSelf());
  EXPECT_TRUE(drone.IsRising());

  struct Case {
    float y;
    int curve;
  } cases[] = {{10, 0}, {drone.height1 - 1, 0}, {drone.height1 + 1, 1}, {drone.height2 + 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    StickAt(c.y);
    EXPECT_EQ(drone.lastCurve, c.curve);
    EXPECT_NEAR(DroneY(), c.y + drone.offsetY, 0.5f) << "the curve ends near the weapon's height plus offsetY";
  }
}

TEST_F(TreesDroneTest, TheDroneTurnsSolidAboveTheFirstHeightCountedFromTheLastKnockDown) {
  thunk::DroneControl& drone = Drone();
  // The limit is strict: a landing at exactly height1 leaves the drone a trigger, and half a unit
  // more turns the drone and its chest solid together.
  StickAt(drone.height1);
  EXPECT_FALSE(drone.canKick) << "at the height itself";
  EXPECT_TRUE(DroneCollider()->IsTrigger());
  StickAt(drone.height1 + 0.5f);
  EXPECT_TRUE(drone.canKick);
  EXPECT_FALSE(DroneCollider()->IsTrigger());
  EXPECT_FALSE(ChestCollider()->IsTrigger());
  // A landing far below the limit must not undo the solid state; canKick holds until the drone is
  // replaced or the run restarts.
  StickAt(5);
  EXPECT_TRUE(drone.canKick) << "for the rest of that drone's flight";

  // A knock-down at 40: the next drone is solid only above 40 + height1.
  KnifeAt(40);
  // The weapon's height at this call becomes the base of the next limit, so KnifeAt(40) has to
  // come before it.
  drone.SetCollision(DroneCollider());
  // The new drone needs three to five landings, so five are enough. They are made at 41, just
  // above the knock-down, to keep them from turning the new drone solid.
  for (int i = 0; i < 5 && drone.kickedDrone; ++i) StickAt(41, 2);
  ASSERT_FALSE(drone.kickedDrone) << "a new drone";
  StickAt(40 + drone.height1 - 1);
  EXPECT_FALSE(drone.canKick);
  StickAt(40 + drone.height1 + 1);
  EXPECT_TRUE(drone.canKick);

  // Restart drops the base of 40 as well as the solid state, which brings the limit back to plain
  // height1.
  EventManager::Restart();
  Frames(2);
  EXPECT_FALSE(drone.canKick);
  EXPECT_FLOAT_EQ(drone.heightOffset, 0);
  StickAt(drone.height1 + 1);
  EXPECT_TRUE(drone.canKick) << "after a restart, above height1 again";
}

TEST_F(TreesDroneTest, AKnockDownPaysTheChestOnceAndCountsOneDrone) {
  auto& achievements = Recorded<test::RecordingAchivmentsControl>(thunk::AchivmentsControl::Instance());
  // The same chest cost of 25 is paid whichever part is hit first, and the club triples it: 25 * 3
  // = 75.
  struct Case {
    const char* name;
    bool chestFirst;
    bool club;
    int prize;
  } cases[] = {{"drone", false, false, 25}, {"chest, then drone", true, false, 25}, {"club", false, true, 75}};
  int drones = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventManager::Restart();
    Frames(2);
    Manager().ProfessionalClubActivated = c.club;
    Drone().chestCost = 25;
    prizes.clear();
    // These totals are not cleared by the Restart above, so each case checks a growth of one from
    // here.
    const int kicked = Manager().DataU2().droneKickedCount, session = Manager().ClimbSessionDroneKickedOut;
    const int boxes = Quests().Steps(11), droneQuests = Quests().Steps(10);
    if (c.chestFirst) {
      Drone().SetCollision(ChestCollider());
      EXPECT_TRUE(Drone().kickedChest);
      EXPECT_FALSE(Drone().kickedDrone);
    }
    // The repeated drone hit and the late chest hit must change nothing. Comparing the whole prize
    // list below catches a second payment as well as a wrong amount.
    Drone().SetCollision(DroneCollider());
    Drone().SetCollision(DroneCollider());
    Drone().SetCollision(ChestCollider());
    EXPECT_EQ(prizes, std::vector<int>{c.prize});
    EXPECT_EQ(Manager().DataU2().droneKickedCount, kicked + 1);
    EXPECT_EQ(Manager().ClimbSessionDroneKickedOut, session + 1);
    EXPECT_EQ(achievements.droneKickedChecks, ++drones);
    EXPECT_EQ(Quests().Steps(11), boxes + 1) << "the chest quest";
    EXPECT_EQ(Quests().Steps(10), droneQuests + 1) << "the drone quest";
    EXPECT_FALSE(Drone().droneTransform->GetGameObject().GetComponent<engine::Rigidbody>()->IsKinematic())
        << "the drone falls";
  }
  Manager().ProfessionalClubActivated = false;
}

TEST_F(TreesDroneTest, AStruckDroneIsReportedByItsRelayWithRealPhysics) {
  thunk::DroneControl& drone = Drone();
  StickAt(drone.height1 + 1);
  ASSERT_TRUE(drone.canKick);
  // The weapon flies up into the drone from below.
  const engine::Vector3 at = drone.droneTransform->Position();
  // The body is made non-kinematic before it gets its velocity, so that physics carries it upward
  // from 5 below the drone and 3 to the side.
  engine::Rigidbody& rig = *Play().GetCurrentKnifeRig();
  Knife().GetTransform().SetPosition({at.x - 3, at.y - 5, 0});
  rig.SetIsKinematic(false);
  rig.SetVelocity({0, 80, 0});
  // Stops at the first knock-down; the limit of 30 frames turns a miss into a failed check instead
  // of an endless loop.
  for (int i = 0; i < 30 && !drone.kickedDrone; ++i) Frames(1);
  EXPECT_TRUE(drone.kickedDrone);
  EXPECT_EQ(prizes.size(), 1u);
}

TEST_F(TreesDroneTest, ANewDroneComesAtTheThirdFourthOrFifthStickAfterAKnockDown) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // Seeding before the Restart fixes the draws that follow, so the same 40 runs repeat each
    // time. The set at the end shows that 3, 4 and 5 all occur, not just that the count stays in
    // range.
    engine::Random::Main().InitState(seed);
    EventManager::Restart();
    Frames(2);
    // SetCollision knocks the drone down even though it has not turned solid since the Restart, so
    // no climb is needed here.
    Drone().SetCollision(DroneCollider());
    int sticks = 0;
    while (Drone().kickedDrone && sticks < 10) {
      ++sticks;
      StickAt(5, 1);
    }
    EXPECT_GE(sticks, 3);
    EXPECT_LE(sticks, 5);
    seen.insert(sticks);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST_F(TreesDroneTest, CoinRowsFollowTheRatioAndAnEmptyPoolRecyclesTheFarCoins) {
  thunk::DroneControl& drone = Drone();
  struct Case {
    float ratio;
    bool any, all;
  } cases[] = {{99, false, false}, {0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    EventManager::Restart();
    Frames(2);
    drone.coinsSpawnRatio = c.ratio;
    // Read after the Restart, when the coins are back in the free pool; placed plus free must add
    // up to this number again after the landing.
    const size_t before = drone.freeCoinsPool.free.size();
    StickAt(20);
    const size_t placed = drone.activeCoinsPool.size();
    // The cast drops a part row, which is why the upper bound below allows one more row of three.
    // With 10 full rows, 20 to 33 coins are accepted.
    const int rows = static_cast<int>(drone.lastCoinsPosY / drone.coinsXYoffset);
    EXPECT_EQ(placed > 0, c.any);
    if (c.all) {
      EXPECT_GE(placed, static_cast<size_t>(rows) * 2) << "all but the draws of 0";
      EXPECT_LE(placed, static_cast<size_t>(rows) * 3 + 3);
    }
    EXPECT_EQ(drone.freeCoinsPool.free.size() + placed, before);
  }

  // Climb until the pool runs dry: the next coin is skipped and the far ones come back.
  drone.coinsSpawnRatio = 0;
  // Each landing is 10 higher than the one before, and the 2000 limit ends the loop if the pool
  // never empties.
  float y = 20;
  while (!drone.freeCoinsPool.free.empty() && y < 2000) StickAt(y += 10, 40);
  ASSERT_TRUE(drone.freeCoinsPool.free.empty());
  const size_t placed = drone.activeCoinsPool.size();
  // With no coin free, this landing cannot add to the active pool, but it must hand back coins
  // left behind.
  StickAt(y += 10, 40);
  EXPECT_LT(drone.activeCoinsPool.size(), placed + 1) << "a skipped coin, then recycling";
  EXPECT_FALSE(drone.freeCoinsPool.free.empty());
  // Every free coin must lie below the drone by more than the reset distance less three coin
  // offsets, so no coin close to the climb was taken back.
  for (engine::Transform* coin : drone.freeCoinsPool.free)
    EXPECT_LT(coin->Position().y + drone.coinsResetDistance, DroneY() + drone.coinsXYoffset * 3);
}

}  // namespace
