// Frames of the whole main scene in a Fight round with both weapons (and level 0's coin) flying: the bot climbing
// its level on its recordings (lag, throw, stall guard, stick, next decision) and the
// player's knife thrown with it each time, on the same recordings (both weapons are kitchen
// knives on level 0). Reports the time of each frame in which both fly
// and the heap allocations of those frames, counted at the C library level after three
// warm-up rounds; the frames a round ends in (the bot hidden) are counted apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/SceneLoader.h"
#include "engine/json/Json.h"
#include "core/hub/ServiceProvider.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/World.h"
#include "engine/storage/Preferences.h"
#include "core/records/JsonDateTime.h"
#include "engine/time/Clock.h"
#include "modes/fight/FightCoinsControl.h"
#include "modes/fight/FightGeneration.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "play/bots/BotControl.h"
#include "play/bots/BotsManager.h"
#include "scene/Scenes.h"

// True while a measured frame runs: under gdb, `break malloc if g_measuredFrame` stops at
// every allocation of a measured frame.
volatile bool g_measuredFrame = false;

namespace {

constexpr double kDelta = 1.0 / 59.0;

// A lag of 0.5 s and the draws of the game otherwise.
class ShortLags : public thunk::BotsManager::Draws {
 public:
  float Range(float a, float) override { return a; }
};

void BM_FightFrameBothFlying(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Statics::ResetAll();
  engine::Resources::SetDataRoot(THUNK_BENCH_DATA);
  engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0));
  const std::string dir = (std::filesystem::temp_directory_path() / "thunk-bench-bots").string();
  std::filesystem::create_directories(dir);
  std::filesystem::remove(dir + "/prefs.sqlite");
  engine::Preferences::Main().Open(dir + "/prefs.sqlite");
  // A returning player past the onboarding who has given consent.
  const std::pair<const char*, engine::Json> records[] = {
      {"save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}}},
      {"save7", {{"policyAgree", true}}},
      {"save12", {{"firstDateState", thunk::GameManager::kFinishedState}}},
      // The day's prize taken, so play starts at once and not on the daily prize calendar.
      {"save5", {{"dailyPrizeLastDay", {{"value", thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value}}}}}};
  for (const auto& [key, value] : records) engine::Preferences::Main().SetString(key, engine::ToPrettyJson(value));
  engine::Preferences::Main().Save();
  {
    engine::World world;
    world.AddSystem<engine::Input>();
    thunk::scene::RegisterScenes(world);
    world.LoadScene(thunk::SceneLoader::kMainScene);
    for (int i = 0; i < 10; ++i) world.Step(kDelta);
    thunk::GameManager& gm = *thunk::ServiceProvider::GameManager();
    thunk::BotsManager& bots = *thunk::ServiceProvider::BotsManager();
    thunk::FightGeneration& fight = *thunk::ServiceProvider::FightGeneration();
    ShortLags lags;
    bots.draws = &lags;
    bots.difficultyCurve = engine::AnimationCurve::Constant(0, 1, 1000);
    bots.losingCurve = engine::AnimationCurve::Constant(0, 1, -1000);
    thunk::EventManager::SwitchMode(thunk::GameMode::Fight);
    for (int i = 0; i < 5; ++i) world.Step(kDelta);
    bots.BotActivate();

    std::vector<double> times;
    times.reserve(20000);
    long allocations = 0, worstAllocations = 0, frames = 0, roundEndAllocations = 0, roundEnds = 0, coinFrames = 0;
    // Level 0's coin, shown again each round and taken by the player's blade while both fly,
    // so its flight runs in the measured frames too.
    engine::Transform* coinObject = fight.levels[0].level->GetTransform().Find("FightCoin0");
    thunk::FightCoinsControl* coin = coinObject ? coinObject->GetGameObject().GetComponent<thunk::FightCoinsControl>() : nullptr;
    auto blade = [](engine::Transform& root) -> engine::Collider* {
      std::vector<engine::Transform*> open{&root};
      while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        for (const auto& c : t->GetGameObject().Components())
          if (auto* col = dynamic_cast<engine::Collider*>(c.get()); col && col->CompareTag("Blade")) return col;
        for (engine::Transform* child : t->Children()) open.push_back(child);
      }
      return nullptr;
    };
    int climbs = 0;
    for (auto _ : state) {
      while (climbs < 12) {
        // A new round once the bot reached the goal or the player won.
        if (fight.havedResult || !bots.curBotControl || !bots.curBotControl->GetGameObject().ActiveSelf()) {
          ++climbs;
          if (std::getenv("BENCH_BOTS_TRACE"))
            std::fprintf(stderr, "climb %d: throws %d sticks %d fails %d frames %ld\n", climbs, bots.throwsCount,
                         bots.sticksCount, bots.failsCount, frames);
          fight.ResetGenerator();
          fight.GenerateStart();
          world.Step(kDelta);
          bots.BotActivate();
          continue;
        }
        thunk::BotControl& bot = *bots.curBotControl;
        static long loops = 0;
        if (std::getenv("BENCH_BOTS_TRACE") && ++loops % 500 == 0)
          std::fprintf(stderr, "loop %ld: throws %d sticks %d fails %d platform %d mode %d state %d\n", loops, bots.throwsCount,
                       bots.sticksCount, bots.failsCount, bots.curPlatform, static_cast<int>(gm.GetGeneratorMode()),
                       static_cast<int>(gm.GameState()));
        thunk::KnifeControl* knife = gm.gamePlayModule->GetCurrentKnifeControl();
        const bool botFlying = !bot.thisRig->IsKinematic();
        // The player's knife of level 0 is the bot's weapon there: it throws the bot's recording
        // of its own platform, so it climbs too and its landings cost no restart or save.
        const auto& swipes = bots.botsData.botsData[0].swipeValues;
        if (botFlying && knife && knife->thisRig->IsKinematic() && knife->canKnifeForce && !knife->gameOver) {
          const thunk::SwipeValues& s = swipes[static_cast<size_t>(std::min<int>(fight.curPlatformIndex, static_cast<int>(swipes.size()) - 1))];
          knife->ThrowKnife(s.force, s.direction, s.distance);
        }
        const bool both = botFlying && knife && !knife->thisRig->IsKinematic();
        if (both && coin && !coin->GetGameObject().ActiveSelf() && fight.curPlatformIndex == 0) coin->GetGameObject().SetActive(true);
        if (both && coin && coin->GetGameObject().ActiveInHierarchy() && !coin->Taken())
          if (engine::Collider* b = blade(knife->GetTransform())) coin->OnTriggerEnter(*b);
        const bool coinFlying = coin && coin->Taken() && coin->GetGameObject().ActiveInHierarchy();
        const long before = bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        const bool hadResult = fight.havedResult;
        g_measuredFrame = both && climbs > 2;
        world.Step(kDelta);
        g_measuredFrame = false;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const long made = bench::Allocations() - before;
        // The frame a round ends in hides the bot: its unsubscription replaces the bus's list.
        if (both && climbs > 2 && !hadResult && fight.havedResult) {
          roundEndAllocations += made;
          ++roundEnds;
        } else if (both && climbs > 2) {
          times.push_back(took);
          allocations += made;
          worstAllocations = std::max(worstAllocations, made);
          ++frames;
          coinFrames += coinFlying;
        }
      }
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
      return times.empty() ? 0.0 : times[static_cast<size_t>(static_cast<double>(times.size() - 1) * share)];
    };
    state.counters["frames_both_flying"] = static_cast<double>(frames);
    state.counters["of_them_with_a_coin_flying"] = static_cast<double>(coinFrames);
    state.counters["median_frame_us"] = at(0.5) * 1e6;
    state.counters["worst_frame_us"] = at(1.0) * 1e6;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["max_allocs_in_a_frame"] = static_cast<double>(worstAllocations);
    state.counters["bot_throws"] = bots.throwsCount;
    state.counters["round_end_frames"] = static_cast<double>(roundEnds);
    state.counters["allocs_at_round_ends"] = static_cast<double>(roundEndAllocations);
  }
  engine::Preferences::Main().Close();
  engine::Statics::ResetAll();
}
BENCHMARK(BM_FightFrameBothFlying)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
