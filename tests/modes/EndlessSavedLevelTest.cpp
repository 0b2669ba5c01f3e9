// The saved Endless level in the whole scene: what a save writes and when, and what a start
// restores from a stored record by the onboarding state, with the faults of a bad record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndlessFixture.h"
#include "engine/log/Log.h"
#include "core/records/PlayerData.h"
#include "engine/physics/Collider.h"
#include "screens/FirstDateModule.h"

namespace {

using engine::Json;

class EndlessSaveTest : public test::EndlessTest {
 protected:
  // Raises the two events of a landing on a new platform in the order the tests rely on: first the
  // collider that was hit, then the point where the weapon stuck.
  void Land(engine::Transform* platform) {
    thunk::EventManager::NewThrust(platform->GetGameObject().GetComponent<engine::Collider>(), true);
    thunk::EventManager::KnifeThrusted(platform->Position(), true);
  }
  // Reads the record back from storage, so the tests compare what was written and not what the
  // generator holds in memory.
  Json Save() {
    Manager().pdCollector->SavePlayerData();
    return StoredRecord("save1");
  }
};

TEST_F(EndlessSaveTest, ASaveWritesTheRowAndTheBackgroundOnlyAfterANewPlatform) {
  thunk::EndlessGeneration& g = Endless();
  engine::Transform* third = &g.endlessTutorData[2].obj->GetTransform();
  Land(third);
  const Json saved = Save();
  EXPECT_EQ(saved["lastEndlessThrustedPlatformName"], third->GetGameObject().name);
  EXPECT_EQ(saved["genCountEndless"], g.genCountEndless);
  const Json& names = saved["activePoolEndlessName"];
  const Json& positions = saved["activePoolEndlessPos"];
  // The saved list is the active pool followed by the children of endlessBg. With 12 pool entries
  // and 5 background pieces it has 17 names, and index 12 is background child 0. Both sizes are
  // asserted before the loop indexes into them.
  ASSERT_EQ(names.size(), g.activePoolEndless.size() + static_cast<size_t>(g.endlessBg->ChildCount()));
  ASSERT_EQ(positions.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    engine::Transform* object =
        i < g.activePoolEndless.size() ? g.activePoolEndless[i] : g.endlessBg->GetChild(static_cast<int>(i - g.activePoolEndless.size()));
    EXPECT_EQ(names[i], object->GetGameObject().name) << i;
    // The floats have been through JSON, so they are compared with a tolerance. Only x and y are
    // checked here.
    EXPECT_NEAR(positions[i]["x"].get<float>(), object->Position().x, 1e-3f) << i;
    EXPECT_NEAR(positions[i]["y"].get<float>(), object->Position().y, 1e-3f) << i;
  }

  // A throw back onto the same platform, with the row changed: the stored level stays.
  engine::Transform* coin = nullptr;
  // Without a break this settles on the last coin in the pool. Which coin it is doesn't matter,
  // only that removing it changes the list a save would write.
  for (engine::Transform* t : g.activePoolEndless)
    if (t->Parent() == g.endlessCoins) coin = t;
  ASSERT_NE(coin, nullptr);
  g.RemoveCoin(coin);
  // The flag is false this time: the landing is on the platform already counted, so it must not
  // cause the row to be written.
  thunk::EventManager::NewThrust(third->GetGameObject().GetComponent<engine::Collider>(), false);
  EXPECT_EQ(Save()["activePoolEndlessName"], names) << "the coin is back after a restart";

  // A new platform: written again.
  engine::Transform* fourth = &g.endlessTutorData[3].obj->GetTransform();
  Land(fourth);
  const Json next = Save();
  EXPECT_EQ(next["lastEndlessThrustedPlatformName"], fourth->GetGameObject().name);
  // The removed coin is missing from the row by now, so a fresh write has to differ from the names
  // saved first.
  EXPECT_NE(next["activePoolEndlessName"], names);
}

// A stored level: the first chunk's platforms and a piece of background, the weapon's last
// landing on the third platform.
Json StoredLevel() {
  // Names and positions are paired by index: SandPillar01 is entry 1 and stands at x = 16, where
  // the weapon must reappear. BgHills01 has y and z of 99 so that a test can tell whether more
  // than its x was restored.
  return {{"coins", 100},
          {"swipeTutor", true},
          {"gameVisit", 3},
          {"genCountEndless", 9},
          {"endlessTotalObjects", 40},
          {"endleesThrows", 12},
          {"endlessThrustCountFromGoldenBag", 7},
          {"prevPosEndless", {{"value", 48.0}}},
          {"lastEndlessThrustedPlatformName", "SandPillar01"},
          {"activePoolEndlessName", {"GrassPillar01", "SandPillar01", "IslandWide01", "Cloud01", "BgHills01"}},
          {"activePoolEndlessPos",
           Json::array({{{"x", 1}, {"y", -12}, {"z", 0}},
                        {{"x", 16}, {"y", -9}, {"z", 0}},
                        {{"x", 35}, {"y", -5}, {"z", 0}},
                        {{"x", 20}, {"y", 30}, {"z", 12}},
                        {{"x", 77}, {"y", 99}, {"z", 99}}})},
          {"endlessGoldenBagPlatformsName", Json::array()}};
}

// Has no SetUp of its own, because each test must choose its stored records before the scene
// boots. Start does both, in that order.
class EndlessLoadTest : public test::PlayTest {
 protected:
  // A returning player past the onboarding unless state says otherwise; Endless is started
  // when the player is in play.
  void Start(const Json& save1, int state = thunk::GameManager::kFinishedState) {
    // All four records are stored before Boot, so the start finds them. Stored later, they would
    // miss the load these tests examine.
    StoreRecord("save1", save1);
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save12", {{"firstDateState", state}});
    StoreRecord("save5", DailyPrizeTakenNow());
    Boot(5);
    // Below the finished state the helper stops after the boot and does not switch to Endless, so
    // the test sees just what the load did.
    if (state < thunk::GameManager::kFinishedState) return;
    Manager().SetNewMode(thunk::GameMode::Endless);
    Frames(3);
  }
  thunk::EndlessGeneration& Endless() { return *thunk::ServiceProvider::EndlessGeneration(); }
  // Looks in the endless container only, so background pieces have to be found through endlessBg.
  // The tests dereference the result, so the name has to exist there.
  engine::Transform* Platform(const char* name) { return Endless().endless->Find(name); }
  // A member, so it is in place before Start runs and also catches what is logged while the scene
  // boots.
  engine::LogCapture log;
};

TEST_F(EndlessLoadTest, APlayerPastTheOnboardingFindsTheLevelWithTheWeaponOnItsLastPlatform) {
  Start(StoredLevel());
  thunk::EndlessGeneration& g = Endless();
  EXPECT_EQ(g.lastEndlessThrustedPlatform, Platform("SandPillar01"));
  EXPECT_EQ(Platform("IslandWide01")->Position(), (engine::Vector3{35, -5, 0}));
  EXPECT_TRUE(Platform("IslandWide01")->GetGameObject().ActiveSelf());
  // The 7 is the stored endlessThrustCountFromGoldenBag. The restored landing platform adds
  // nothing to it.
  EXPECT_EQ(g.GetDistanceToGoldenBug(), 7);
  EXPECT_NEAR(Knife().GetTransform().Position().x, 16, 1e-3f);
  engine::Transform* hills = g.endlessBg->Find("BgHills01");
  EXPECT_EQ(hills->Position().x, 77);
  // The record says y = 99, so any other height shows that the scene's own y was kept.
  EXPECT_NE(hills->Position().y, 99) << "background pieces come back in x only";
  g.TestOverlap();
  EXPECT_FALSE(log.ContainsPrefix("overlap "));
}

TEST_F(EndlessLoadTest, TheLoadIgnoresTheLevelUpToState30AndRestoresItFrom31) {
  Start(StoredLevel(), 30);
  thunk::EndlessGeneration& g = Endless();
  EXPECT_NE(g.lastEndlessThrustedPlatform, Platform("SandPillar01"));
  EXPECT_NE(Platform("IslandWide01")->Position(), (engine::Vector3{35, -5, 0}));
  // The same record once the onboarding has reached 31.
  g.ResetData();
  // Only the onboarding state changes between the two halves of the test. It has to be set before
  // LoadEndlessParams, which decides by it.
  Manager().firstDateModule->SetState(thunk::FirstDateState::ArcadeEnd);
  // A copy, so the edits below reach the generator only through the direct call to
  // LoadEndlessParams.
  thunk::PlayerData record = Manager().Data();
  record.genCountEndless = 9;
  record.lastEndlessThrustedPlatformName = "SandPillar01";
  // SandPillar01 is left out of the list on purpose: the last platform is still found by its own
  // name field.
  record.activePoolEndlessName = {"IslandWide01"};
  record.activePoolEndlessPos = {thunk::SerializableVector3(35, -5, 0)};
  g.LoadEndlessParams(record);
  EXPECT_EQ(g.lastEndlessThrustedPlatform, Platform("SandPillar01"));
  EXPECT_EQ(Platform("IslandWide01")->Position(), (engine::Vector3{35, -5, 0}));
}

TEST_F(EndlessLoadTest, AnUnknownLastPlatformStartsAFreshLevelAndKeepsTheTotals) {
  Json save = StoredLevel();
  save["lastEndlessThrustedPlatformName"] = "NoSuchPlatform";
  Start(save);
  thunk::EndlessGeneration& g = Endless();
  EXPECT_TRUE(log.Contains("[EndlessGeneration] the saved last platform \"NoSuchPlatform\" is not in the scene: a new level starts"));
  EXPECT_EQ(g.lastEndlessThrustedPlatform, &g.endlessTutorData[0].obj->GetTransform());
  EXPECT_NEAR(Knife().GetTransform().Position().x, g.endlessTutorData[0].pos.x, 1e-3f);
  // The level is dropped but the player's totals are not: 40 and 12 are the values from the
  // record.
  EXPECT_EQ(Manager().Data().endlessTotalObjects, 40);
  EXPECT_EQ(Manager().Data().endleesThrows, 12);
  // The record puts this platform at (35, -5, 0). Standing at entry 3's layout position instead
  // shows that none of the stored row was applied to it.
  EXPECT_EQ(Platform("IslandWide01")->Position(), g.endlessTutorData[3].pos) << "laid out afresh";
  g.TestOverlap();
  EXPECT_FALSE(log.ContainsPrefix("overlap "));
}

TEST_F(EndlessLoadTest, UnequalListsRestoreTheShorterAndSaySoOnce) {
  Json save = StoredLevel();
  // Erased from the back, so index 3 still means the fourth position on the second call. Positions
  // 0 to 2 remain, and IslandWide01 is the last name that still has one.
  save["activePoolEndlessPos"].erase(4);
  save["activePoolEndlessPos"].erase(3);
  Start(save);
  EXPECT_EQ(log.CountPrefix("[EndlessGeneration] the saved level has 5 names and 3 positions"), 1);
  EXPECT_EQ(Platform("IslandWide01")->Position(), (engine::Vector3{35, -5, 0}));
  EXPECT_EQ(Endless().lastEndlessThrustedPlatform, Platform("SandPillar01"));
}

}  // namespace
