/*
 * Loads scene 0 with the home folder pointed at a temporary directory, changes the coin count on
 * the live player record and checks that the state dump reports that value together with an
 * onboarding state of 0.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "WorldFixture.h"
#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"
#include "engine/storage/Paths.h"
#include "scene/Scenes.h"
#include "scene/StateDump.h"
#include "engine/json/Json.h"

namespace {

class StateDumpTest : public test::WorldTest {
 protected:
  // The home path is static state shared by the whole process, so the destructor resets it for
  // later tests.
  StateDumpTest() { engine::Paths::SetHome(dir.Path()); }
  ~StateDumpTest() override { engine::Paths::Reset(); }
  test::TempDir dir;
};

TEST_F(StateDumpTest, DumpShowsCoinsAndOnboardingStateOnceTheRecordsExist) {
  thunk::scene::RegisterScenes(world);
  world.LoadScene(0);
  Frames(3);
  thunk::PlayerDataCollectorModule* store = thunk::ServiceProvider::GameManager()->pdCollector.Get();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->autoSaveTime, 30) << "tuned in the scene data";
  store->LoadPlayerData();
  store->playerData.coins = 250;
  const engine::Json dump = thunk::scene::DumpGameState(world);
  EXPECT_EQ(dump["coins"], 250);
  EXPECT_EQ(dump["firstDateState"], 0);
}

}  // namespace
