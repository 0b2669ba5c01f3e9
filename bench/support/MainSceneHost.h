#pragma once
// The main scene built headless as the host builds it, on a fresh world and a temporary
// profile of a returning player who has given consent and finished the onboarding; the
// benchmarks that play through it derive from this. Header-only: it reads the data path each
// benchmark program is built with.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/hub/GameManager.h"
#include "core/records/JsonDateTime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "scene/Scenes.h"

namespace bench {

class MainSceneHost {
 public:
  MainSceneHost() {
    engine::Log::SetConsole(false);
    engine::Resources::SetDataRoot(THUNK_BENCH_DATA);
    engine::Application::SetScreen(1080, 1920, 420);
    engine::Application::SetSystemLanguage("English", "en_US");
    engine::Statics::ResetAll();
    engine::Random::Main().InitState(0);
    engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0));

    char pattern[] = "/tmp/thunk-bench-XXXXXX";
    if (const char* made = mkdtemp(pattern)) dir_ = made;
    engine::Preferences::Main().Open(dir_ + "/prefs.sqlite");
    Store("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}});
    Store("save7", {{"policyAgree", true}});
    Store("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
    // The day's prize taken, so play starts at once and not on the daily prize calendar.
    Store("save5", {{"dailyPrizeLastDay", {{"value", thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value}}}});

    world_ = std::make_unique<engine::World>();
    input_ = world_->AddSystem<engine::Input>();
    input_->SetScreenHeight(1920);
    world_->AddSystem<engine::EventSystem>(*world_);
    world_->AddSystem<engine::AudioSystem>(nullptr);
    world_->AddSystem<engine::CanvasSystem>();
    thunk::scene::RegisterScenes(*world_);
    world_->LoadScene(0);
    world_->AddSystem<engine::RenderSystem>(*world_, nullptr);
  }
  ~MainSceneHost() {
    world_.reset();
    engine::Preferences::Main().Close();
    engine::Statics::ResetAll();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    engine::Log::SetConsole(true);
  }
  MainSceneHost(const MainSceneHost&) = delete;
  MainSceneHost& operator=(const MainSceneHost&) = delete;

 protected:
  static void Store(const std::string& key, const engine::Json& value) {
    engine::Preferences::Main().SetString(key, engine::ToPrettyJson(value));
    engine::Preferences::Main().Save();
  }

  std::string dir_;
  std::unique_ptr<engine::World> world_;
  engine::Input* input_ = nullptr;
};

}  // namespace bench
