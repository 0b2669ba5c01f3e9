#pragma once
// The whole main scene on a fresh world, with the player records in a temporary profile,
// the data folder of the source tree and a manual clock. Header-only: it reads the test
// data path each suite is built with.
#include <string>

#include "TempDir.h"
#include "WorldFixture.h"
#include "doubles/SceneDoubles.h"
#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/records/JsonDateTime.h"
#include "core/hub/SceneLoader.h"
#include "core/hub/ServiceProvider.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "platform/Platform.h"
#include "scene/Scenes.h"

namespace test {

class GameSceneTest : public WorldTest {
 public:
  // The scene's recording double of a least form (see doubles/SceneDoubles.h).
  template <class Double, class T>
  static Double& Recorded(T* component) {
    return dynamic_cast<Double&>(*component);
  }

 protected:
  GameSceneTest() {
    engine::Log::SetConsole(false);
    engine::Resources::SetDataRoot(THUNK_TEST_DATA);
    engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 3, 2, 12, 0, 0));
    profile_ = dir.File("prefs.sqlite");
    engine::Preferences::Main().Open(profile_);
    UseSceneDoubles();
  }
  ~GameSceneTest() override {
    engine::Preferences::Main().Close();
    engine::Log::SetConsole(true);
  }

  // Stores one record's JSON text in the profile, as a previous run would have.
  void StoreRecord(const std::string& key, const engine::Json& value) {
    engine::Preferences::Main().SetString(key, engine::ToPrettyJson(value));
    engine::Preferences::Main().Save();
  }
  engine::Json StoredRecord(const std::string& key) {
    auto parsed = engine::ParseJson(engine::Preferences::Main().GetString(key));
    return parsed ? *parsed : engine::Json();
  }

  // Builds the main scene (with an input system, as the hosts have) and runs its first
  // frames: every creation, then the starts.
  void Boot(int frames = 1) {
    input = world.AddSystem<engine::Input>();
    thunk::scene::RegisterScenes(world);
    world.LoadScene(thunk::SceneLoader::kMainScene);
    Frames(frames);
  }

  thunk::GameManager& Manager() { return *thunk::ServiceProvider::GameManager(); }
  // The world's platform; tests install recording devices on it before Boot.
  thunk::platform::Platform& Platform() { return thunk::platform::Platform::Of(world); }

  // A returning player past the onboarding who has given consent.
  void StoreReturningPlayer(int coins = 100) {
    StoreRecord("save1", {{"coins", coins}, {"swipeTutor", true}, {"gameVisit", 3}});
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
    StoreRecord("save5", DailyPrizeTakenNow());
  }
  // The day's prize taken at the clock's now, so a returning player starts in play and not
  // on the daily prize calendar.
  static engine::Json DailyPrizeTakenNow() {
    return {{"dailyPrizeLastDay", {{"value", thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value}}}};
  }

  TempDir dir;
  engine::Input* input = nullptr;

 private:
  std::string profile_;
};

}  // namespace test
