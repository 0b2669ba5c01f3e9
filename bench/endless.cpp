// Headless frames of the whole main scene in Endless with the full row: the weapon stands on a
// platform (steady frames), then is on the next one, whose landing the generator counts and
// which tops the row up and recycles what lies behind (the landing frame), and rests there
// again. Reports the time per frame (the thread's own CPU time), the worst frame and the heap
// allocations per frame counted at the C library level, once the row has drawn every pooled
// object (RowWarmUp.h).
#include <benchmark/benchmark.h>

#include "FrameMeter.h"
#include "MainSceneHost.h"
#include "RowWarmUp.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "modes/endless/EndlessGeneration.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"

namespace {

constexpr double kDelta = 1.0 / 59.0;

using Meter = bench::MeasuredFrameMeter;

class Scene : public bench::MainSceneHost {
 public:
  Scene() {
    for (int i = 0; i < 30; ++i) Step();
    Manager().SetNewMode(thunk::GameMode::Endless);
    for (int i = 0; i < 60; ++i) Step();
  }
  void Step() { world_->Step(kDelta); }
  thunk::GameManager& Manager() { return *thunk::ServiceProvider::GameManager(); }
  thunk::EndlessGeneration& Endless() { return *thunk::ServiceProvider::EndlessGeneration(); }
  thunk::KnifeControl& Knife() { return *Manager().gamePlayModule->GetCurrentKnifeControl(); }
};

// The next platform of the row after the last landing.
engine::Transform* NextPlatform(thunk::EndlessGeneration& endless) {
  bool after = endless.lastEndlessThrustedPlatform == nullptr;
  for (engine::Transform* t : endless.activePoolEndless) {
    if (after && (t->Parent() == endless.endless || t == endless.endlessTv)) return t;
    after = after || t == endless.lastEndlessThrustedPlatform;
  }
  return nullptr;
}

// The collider a landing on the platform reports: its own, or its moving part's.
engine::Collider* Ground(engine::Transform& platform) {
  if (auto* own = platform.GetGameObject().GetComponent<engine::Collider>()) return own;
  for (int i = 0; i < platform.ChildCount(); ++i)
    if (auto* part = platform.GetChild(i)->GetGameObject().GetComponent<engine::Collider>()) return part;
  return nullptr;
}

// Steady frames on a platform, then a landing on the next one with the weapon moved there.
void Cycle(Scene& scene, Meter& steady, Meter& meter) {
  for (int i = 0; i < 20; ++i) steady.Frame([&] { scene.Step(); });
  thunk::EndlessGeneration& endless = scene.Endless();
  engine::Transform* next = NextPlatform(endless);
  if (!next) return;
  engine::Collider* ground = Ground(*next);
  scene.Knife().GetTransform().SetPosition(next->Position());
  // The generator's part of a landing: the platforms passed, then the top-up and recycling
  // pass (the rules of play's own work on a stick is measured by bench_main_scene).
  meter.Frame([&] {
    endless.SetEndlessThrustedPlatfom(ground, true);
    endless.ContinueAfterStick(next->Position());
    scene.Step();
  });
}

// Reported apart: the steady frames, and the landing frames with their recycling pass.
template <bool Landing>
void BM_Endless(benchmark::State& state) {
  Scene scene;
  Meter steady, landing;
  thunk::EndlessGeneration& endless = scene.Endless();
  const int warmUp =
      bench::WarmUpRow({endless.endless, endless.endlessStuff, endless.endlessObstacles, endless.endlessCoins},
                       endless.activePoolEndless, [&] { Cycle(scene, steady, landing); });
  (Landing ? landing : steady).on = true;
  for (auto _ : state) Cycle(scene, steady, landing);
  (Landing ? landing : steady).Report(state);
  state.counters["row"] = static_cast<double>(scene.Endless().activePoolEndless.size());
  state.counters["landings"] = static_cast<double>(scene.Endless().extensions);
  state.counters["warm_up_landings"] = warmUp;
}
BENCHMARK_TEMPLATE(BM_Endless, false)->Name("BM_EndlessSteadyFrameWithTheFullRow")->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_TEMPLATE(BM_Endless, true)->Name("BM_EndlessLandingWithTheRecyclingPass")->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
