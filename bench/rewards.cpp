// The coin flight: the gift window's coins (the whole particle pool) flying to the balance over
// the main scene's play screen, prize after prize. Only the frames in flight are measured: the
// frame time and the heap allocations, after a first prize has warmed the pictures up.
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
    for (int i = 0; i < 120; ++i) Frame();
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
  for (auto _ : state) {
    scene.Open();
    // Up to the flight, then every frame of it.
    for (int i = 0; i < 120 && !scene.Gift().Flight().Flying(); ++i) scene.Frame();
    while (scene.Gift().Flight().Flying()) {
      particles = std::max(particles, scene.Gift().Flight().System()->ParticleCount());
      meter.Frame([&] { scene.Frame(); });
    }
    for (int i = 0; i < 120 && scene.Gift().Pending() > 0; ++i) scene.Frame();
  }
  meter.Report(state);
  state.counters["particles"] = particles;
}
BENCHMARK(BM_GiftCoinFlightFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
