// One frame of a scene with 5,000 active components that update every frame and run tasks.
// Reports the time per frame and the heap allocations per steady-state frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/base/Statics.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  int ticks = 0;
  void Update() override { angle += 0.5f; }
  engine::Task Tick() {
    for (;;) {
      ++ticks;
      co_await engine::WaitForSeconds(0.1);
    }
  }
  engine::Task Pulse() {
    for (;;) co_await engine::NextFrame();
  }
};

void BM_FrameOf5000Components(benchmark::State& state) {
  engine::Statics::ResetAll();
  engine::World world;
  world.BeginBuild();
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 5000; ++i) {
    engine::GameObject* g = world.CreateGameObject("Spinner");
    spinners.push_back(g->AddComponent<Spinner>());
  }
  world.EndBuild();
  for (Spinner* s : spinners) {
    s->StartTask(s->Tick());
    s->StartTask(s->Pulse());
  }
  for (int i = 0; i < 10; ++i) world.Step(1.0 / 59.0);  // reach steady state

  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    world.Step(1.0 / 59.0);
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["tasks"] = world.Tasks().RunningCount();
}
BENCHMARK(BM_FrameOf5000Components)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
