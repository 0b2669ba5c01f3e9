// The coin flight: the gift window's coins (the whole particle pool) flying to the balance over
// the main scene's play screen, prize after prize. Only the frames in flight are measured: the
// frame time and the heap allocations, after a first prize has warmed the pictures up. The
// frame that ends a flight credits the coins (the balance's text changes) and is counted apart.
#include <benchmark/benchmark.h>

#include "FrameMeter.h"
#include "MainSceneHost.h"
#include "core/hub/ServiceProvider.h"
#include "engine/effects/ParticleSystem.h"
#include "progression/RewardWindow.h"

namespace {

class GiftCoins : public bench::MainSceneHost {
 public:
  GiftCoins() {
    // Past the start-up's one-off steps: the splash screen ends some seconds in.
    for (int i = 0; i < 600; ++i) Frame();
    thunk::RewardWindow& gift = Gift();
    if (thunk::CoinFlight const& flight = gift.Flight(); flight.System())
      gift.coinsPerPrize = flight.System()->Main().maxParticles;
  }
  void Frame() { world_->Step(1.0 / 59.0); }
  thunk::RewardWindow& Gift() { return *thunk::ServiceProvider::RewardWindow(); }
  // Opens a coin prize and takes it.
  void Open() {
    Gift().ButtonCollectGift({thunk::PrizeType::Money, 0, 50}, nullptr);
    Frame();
    Gift().ButtonGetGift();
  }
};

void BM_GiftCoinFlightFrame(benchmark::State& state) {
  GiftCoins scene;
  scene.Open();
  for (int i = 0; i < 200; ++i) scene.Frame();
  bench::FrameMeter meter;
  meter.on = true;
  int particles = 0;
  long creditAllocations = 0;
  for (auto _ : state) {
    scene.Open();
    // Up to the flight, then every frame of it.
    for (int i = 0; i < 120 && !scene.Gift().Flight().Flying(); ++i) scene.Frame();
    while (scene.Gift().Flight().Flying()) {
      particles = std::max(particles, scene.Gift().Flight().System()->ParticleCount());
      const long before = bench::Allocations();
      const double t0 = bench::ThreadSeconds();
      scene.Frame();
      const double took = bench::ThreadSeconds() - t0;
      const long made = bench::Allocations() - before;
      if (!scene.Gift().Flight().Flying()) {
        creditAllocations += made;
        break;
      }
      meter.times.push_back(took);
      meter.allocations += made;
      meter.worstAllocations = std::max(meter.worstAllocations, made);
    }
    for (int i = 0; i < 120 && scene.Gift().Pending() > 0; ++i) scene.Frame();
  }
  meter.Report(state);
  state.counters["particles"] = particles;
  state.counters["allocs_per_credit_frame"] = static_cast<double>(creditAllocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GiftCoinFlightFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
