// The weapon shop in the whole main scene: loading the catalogue and binding its 126 cards
// (goal: under 20 ms), and a list rebuild on the Weapons screen (goal: under 0.5 ms median,
// no heap allocation after the first).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "MainSceneHost.h"
#include "core/hub/ServiceProvider.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"

namespace {

class ShopHost : public bench::MainSceneHost {
 public:
  ShopHost() {
    for (int i = 0; i < 5; ++i) world_->Step(1.0 / 59);
    if (thunk::GuiManager* gui = thunk::ServiceProvider::GuiManager()) gui->ButtonWeapons();
    for (int i = 0; i < 30; ++i) world_->Step(1.0 / 59);
  }
  thunk::ShopManager& Shop() { return *thunk::ServiceProvider::ShopManager(); }
};

void BM_LoadAndBindCards(benchmark::State& state) {
  ShopHost host;
  for (auto _ : state) host.Shop().LoadShopData(true);
  state.counters["cards"] = host.Shop().AllWeaponsCount();
}
BENCHMARK(BM_LoadAndBindCards)->Unit(benchmark::kMillisecond);

void BM_InitShop(benchmark::State& state) {
  ShopHost host;
  host.Shop().InitShop(false);
  long allocations = 0, rebuilds = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    host.Shop().InitShop(false);
    allocations += bench::Allocations() - before;
    ++rebuilds;
  }
  state.counters["allocs_per_rebuild"] = static_cast<double>(allocations) / static_cast<double>(rebuilds);
}
BENCHMARK(BM_InitShop)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
