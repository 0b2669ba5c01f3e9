// A frame of the whole main scene with a house rewarded ad up: the scene suspended under the
// full-screen layer, the clip playing and the countdown running (goal: under 1 ms on one
// core, no heap allocation).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "MainSceneHost.h"
#include "core/hub/ServiceProvider.h"
#include "platform/HouseAdLayer.h"
#include "platform/HouseAdsDevice.h"
#include "platform/Platform.h"
#include "services/AdsModule.h"

namespace {

class AdHost : public bench::MainSceneHost {
 public:
  AdHost() : house_(thunk::platform::Platform::Of(*world_).Install<thunk::platform::HouseAdsDevice>(*world_)) {
    // Past the splash; the service is up and has loaded a rewarded video.
    for (int i = 0; i < 420; ++i) Step();
  }
  void Step() { world_->Step(1.0 / 59); }
  bool ShowVideo() {
    thunk::AdsModule* ads = thunk::ServiceProvider::GameManager()->adsModule.Get();
    if (!ads || !ads->IsRewardedVideoLoaded()) return false;
    ads->ShowRewardedVideo([] {}, "CoinsVideo");
    Step();
    return house_.Layer() != nullptr;
  }
  thunk::platform::HouseAdsDevice& house_;
};

void BM_FrameWithARewardedAdUp(benchmark::State& state) {
  AdHost host;
  if (!host.ShowVideo()) {
    state.SkipWithError("no rewarded house ad came up");
    return;
  }
  // A second of the ad first: the clip's frames and the countdown's texts have been shown once.
  for (int i = 0; i < 59; ++i) host.Step();
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    host.Step();
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["suspended"] = engine::World::Current() && engine::World::Current()->Suspended() ? 1 : 0;
}
BENCHMARK(BM_FrameWithARewardedAdUp)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
