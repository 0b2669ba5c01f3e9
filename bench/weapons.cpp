// Building every weapon of the catalogue from data/Weapons, as the main scene does at start:
// what the weapons add to the scene build.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/base/Statics.h"
#include "engine/runtime/World.h"
#include "scene/WeaponBuilder.h"

static void BM_BuildAllWeapons(benchmark::State& state) {
  engine::Log::SetConsole(false);
  engine::Resources::SetDataRoot(THUNK_BENCH_DATA);
  for (auto _ : state) {
    state.PauseTiming();
    engine::Statics::ResetAll();
    auto world = std::make_unique<engine::World>();
    engine::Transform* root = &world->CreateGameObject("Weapons")->GetTransform();
    state.ResumeTiming();
    auto weapons = thunk::scene::WeaponBuilder(*world).BuildAll(root, 126);
    benchmark::DoNotOptimize(weapons.data());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildAllWeapons)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

BENCHMARK_MAIN();
