// A Boom-sized level: 400 dynamic boxes (four rows deep, ten wide, ten high) settling on a
// floor, with the sleep threshold Boom gives its level bodies. Reports the median and worst
// physics step while the pile settles and once it has settled, and the heap allocations
// (counted at the C library level) per step while it moves and once it has settled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/base/Statics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"

// True while a counted step runs: under gdb, `break malloc if g_countedStep` stops at every
// allocation of a counted step.
volatile bool g_countedStep = false;

namespace {

constexpr double kStep = 0.02;

struct Level {
  Level() {
    engine::Statics::ResetAll();
    world = std::make_unique<engine::World>();
    physics = &engine::PhysicsWorld::Of(*world);
    world->BeginBuild();
    auto* floor = world->CreateGameObject("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {60, 1, 60}});
    for (int z = 0; z < 4; ++z)
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
          auto* box = world->CreateGameObject("Box");
          // Slight gaps and offsets so the pile shifts a little as it lands.
          box->GetTransform().SetPosition({static_cast<float>(x) * 1.02f + 0.01f * static_cast<float>(y % 3),
                                           0.5f + static_cast<float>(y) * 1.05f, static_cast<float>(z) * 1.02f});
          box->AddComponent<engine::BoxCollider>();
          // Boom gives every level body this threshold.
          bodies.push_back(box->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.sleepThreshold = 0.5f}));
        }
    world->EndBuild();
  }
  bool AllAsleep() const {
    return std::all_of(bodies.begin(), bodies.end(), [](const engine::Rigidbody* b) { return b->IsSleeping(); });
  }
  double TimedStep() {
    const auto t0 = std::chrono::steady_clock::now();
    world->Step(kStep);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  std::unique_ptr<engine::World> world;
  engine::PhysicsWorld* physics = nullptr;
  std::vector<engine::Rigidbody*> bodies;
};

double Median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The first 3 s after the drop, a new level every 150 steps. median_ms covers them all;
// awake_median_ms and awake_worst_ms only the steps taken while some box was still awake,
// the cost of a moving pile whatever its time to sleep; drop_step_worst_ms is the first step
// of a level, which also builds its 400 bodies and meets every pair for the first time. awake_allocs_per_step leaves out
// the first level, which fills what every later one reuses.
void BM_PhysicsStepSettling(benchmark::State& state) {
  auto level = std::make_unique<Level>();
  std::vector<double> times, awake;
  times.reserve(1 << 16);
  awake.reserve(1 << 16);
  int steps = 0, levels = 1;
  long allocations = 0, awakeSteps = 0;
  double worst = 0, dropWorst = 0;
  for (auto _ : state) {
    if (steps == 150) {
      state.PauseTiming();
      level.reset();
      level = std::make_unique<Level>();
      steps = 0;
      ++levels;
      state.ResumeTiming();
    }
    state.PauseTiming();
    const bool moving = !level->AllAsleep();
    state.ResumeTiming();
    const long before = bench::Allocations();
    g_countedStep = moving && levels > 1;
    times.push_back(level->TimedStep());
    g_countedStep = false;
    const long made = bench::Allocations() - before;
    if (steps == 0) dropWorst = std::max(dropWorst, times.back());
    if (moving) {
      awake.push_back(times.back());
      if (steps > 0) worst = std::max(worst, times.back());
      if (levels > 1) {
        allocations += made;
        ++awakeSteps;
      }
    }
    ++steps;
  }
  state.counters["median_ms"] = Median(times);
  state.counters["awake_median_ms"] = Median(awake);
  state.counters["awake_worst_ms"] = worst;
  state.counters["drop_step_worst_ms"] = dropWorst;
  state.counters["awake_allocs_per_step"] =
      awakeSteps > 0 ? static_cast<double>(allocations) / static_cast<double>(awakeSteps) : 0;
}
BENCHMARK(BM_PhysicsStepSettling)->Unit(benchmark::kMillisecond)->Iterations(600);

// Once every box sleeps on the floor or on another box.
void BM_PhysicsStepSettled(benchmark::State& state) {
  Level level;
  int warm = 0;
  while (!level.AllAsleep() && warm < 3000) {
    level.world->Step(kStep);
    ++warm;
  }
  for (int i = 0; i < 20; ++i) level.world->Step(kStep);
  std::vector<double> times;
  times.reserve(1 << 20);
  long allocations = 0;
  long steps = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    times.push_back(level.TimedStep());
    allocations += bench::Allocations() - before;
    ++steps;
  }
  state.counters["median_ms"] = Median(times);
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  state.counters["steps_to_sleep"] = warm;
  state.counters["asleep"] = level.AllAsleep() ? 1 : 0;
}
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
