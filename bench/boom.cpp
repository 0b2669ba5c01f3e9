// Headless frames of the whole main scene in Boom right after the TNT's blast on the level
// with the most bodies (every body awake and flying), level after level rebuilt. Reports the
// time per frame (the thread's own CPU time), the worst frame and the heap allocations per
// frame counted at the C library level, after warm-up blasts. THUNK_BENCH_TRACE=1 prints
// each measured frame that allocates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "AllocationCounter.h"
#include "MainSceneHost.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU7.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "modes/boom/BoomGeneration.h"

volatile bool g_measuredFrame = false;

namespace {

constexpr double kDelta = 1.0 / 59.0;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class Scene : public bench::MainSceneHost {
 public:
  Scene() {
    for (int i = 0; i < 30; ++i) Step();
  }
  void Step() { world_->Step(kDelta); }
};

// The level with the most bodies.
int Heaviest(const thunk::BoomGeneration& boom) {
  int best = 0;
  size_t most = 0;
  for (int i = 0; i < boom.LevelCount(); ++i) {
    size_t n = 0;
    for (const thunk::BoomObject& o : boom.boomLevelsData[static_cast<size_t>(i)].boomObjects) n += o.rigidbodys.size();
    if (n > most) most = n, best = i;
  }
  return best;
}

void BM_BoomFramesAfterTheBlast(benchmark::State& state) {
  Scene scene;
  thunk::GameManager& gm = *thunk::ServiceProvider::GameManager();
  thunk::BoomGeneration& boom = *thunk::ServiceProvider::BoomGeneration();
  const int level = Heaviest(boom);
  gm.DataU7().boomLevel = level;
  gm.SetNewMode(thunk::GameMode::Boom);
  for (int i = 0; i < 20; ++i) scene.Step();
  std::vector<double> times;
  long allocations = 0, worstAllocations = 0;
  auto cycle = [&](bool measure) {
    boom.Explosion();
    for (int i = 0; i < 60; ++i) scene.Step();  // the 1 s fuse
    for (int i = 0; i < 90; ++i) {
      const long before = bench::Allocations();
      const double t0 = ThreadSeconds();
      g_measuredFrame = measure;
      scene.Step();
      g_measuredFrame = false;
      const double took = ThreadSeconds() - t0;
      const long made = bench::Allocations() - before;
      if (!measure) continue;
      if (made && std::getenv("THUNK_BENCH_TRACE")) std::fprintf(stderr, "frame %zu: %ld allocations\n", times.size(), made);
      times.push_back(took);
      allocations += made;
      worstAllocations = std::max(worstAllocations, made);
    }
    // The level back as it was, for the next blast.
    boom.DisableCurrentLevel();
    gm.DataU7().boomLevel = level;
    boom.GenerateBoom();
    for (int i = 0; i < 5; ++i) scene.Step();
  };
  for (int i = 0; i < 3; ++i) cycle(false);
  for (auto _ : state) cycle(true);
  std::sort(times.begin(), times.end());
  if (times.empty()) return;
  state.counters["level"] = level + 1;
  state.counters["median_frame_us"] = times[times.size() / 2] * 1e6;
  state.counters["worst_frame_ms"] = times.back() * 1e3;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(times.size());
  state.counters["max_allocs_in_a_frame"] = static_cast<double>(worstAllocations);
}
BENCHMARK(BM_BoomFramesAfterTheBlast)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
