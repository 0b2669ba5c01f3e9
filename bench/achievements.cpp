// The achievement counters in the whole main scene: the landing check of one landing with
// every counted achievement still closed (goal: under 2 us, no heap allocation).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "MainSceneHost.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "progression/AchivmentsControl.h"
#include "progression/AchivmentsManager.h"

namespace {

class AchievementsHost : public bench::MainSceneHost {
 public:
  AchievementsHost() {
    for (int i = 0; i < 120; ++i) world_->Step(1.0 / 59);
  }
  thunk::AchivmentsControl& Control() { return *thunk::AchivmentsControl::Instance(); }
  thunk::PlayerData& Data() { return thunk::ServiceProvider::GameManager()->Data(); }
};

void BM_CheckThrowsForOneLanding(benchmark::State& state) {
  AchievementsHost host;
  thunk::AchivmentsControl& control = host.Control();
  thunk::PlayerData& data = host.Data();
  long allocations = 0, checks = 0;
  for (auto _ : state) {
    // Below every landing target, so each check tests every step and unlocks nothing.
    data.throws = 10;
    data.rowThrows = 10;
    const long before = bench::Allocations();
    control.CheckThrows();
    allocations += bench::Allocations() - before;
    ++checks;
  }
  state.counters["allocs_per_check"] = static_cast<double>(allocations) / static_cast<double>(checks);
  state.counters["loaded"] = thunk::ServiceProvider::AchivmentsManager()->Loaded() ? 1 : 0;
}
BENCHMARK(BM_CheckThrowsForOneLanding)->Unit(benchmark::kNanosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
