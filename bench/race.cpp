// Headless frames of the whole main scene in Race with the full row: the weapon stands on a
// platform (steady frames), then is on the next one, whose landing the track counts and which
// tops the row up and recycles what lies behind (the landing frame), and rests there again.
// Reports the time per frame (the thread's own CPU time), the worst frame and the heap
// allocations per frame counted at the C library level, once the row has drawn every pooled
// object (RowWarmUp.h).
#include <benchmark/benchmark.h>

#include "FrameMeter.h"
#include "RowWarmUp.h"
#include "MainSceneHost.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "modes/race/RaceGeneration.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"

namespace {

constexpr double kDelta = 1.0 / 59.0;

class Scene : public bench::MainSceneHost {
 public:
  Scene() {
    Store("save3", {{"raceTutor", false}});
    for (int i = 0; i < 30; ++i) Step();
    Manager().SetNewMode(thunk::GameMode::Race);
    for (int i = 0; i < 60; ++i) Step();
  }
  void Step() { world_->Step(kDelta); }
  thunk::GameManager& Manager() { return *thunk::ServiceProvider::GameManager(); }
  thunk::RaceGeneration& Race() { return *thunk::ServiceProvider::RaceGeneration(); }
  thunk::KnifeControl& Knife() { return *Manager().gamePlayModule->GetCurrentKnifeControl(); }
};

// The next platform of the row after the last landing.
engine::Transform* NextPlatform(thunk::RaceGeneration& race) {
  bool after = false;
  for (engine::Transform* t : race.activePoolRace) {
    if (after && (t->Parent() == race.race || t == race.raceTv)) return t;
    after = after || t == race.lastRaceThrustedPlatform;
  }
  return nullptr;
}

// Steady frames on a platform, then a landing on the next one with the weapon moved there.
void Cycle(Scene& scene, bench::MeasuredFrameMeter& steady, bench::MeasuredFrameMeter& meter) {
  for (int i = 0; i < 20; ++i) steady.Frame([&] { scene.Step(); });
  thunk::RaceGeneration& race = scene.Race();
  engine::Transform* next = NextPlatform(race);
  if (!next) return;
  engine::Collider* ground = next->GetChild(0)->GetGameObject().GetComponent<engine::Collider>();
  scene.Knife().GetTransform().SetPosition(next->Position());
  // The track's part of a landing: the platforms passed, then the top-up and recycling pass
  // (the rules of play's own work on a stick is measured by bench_main_scene).
  meter.Frame([&] {
    race.SetRaceThrustedPlatfom(ground, true);
    race.Continue();
    scene.Step();
  });
}

// Reported apart: the steady frames, and the landing frames with their recycling pass, once
// the row has drawn every pooled object.
template <bool Landing>
void BM_Race(benchmark::State& state) {
  Scene scene;
  bench::MeasuredFrameMeter steady, landing;
  thunk::RaceGeneration& race = scene.Race();
  const int warmUp = bench::WarmUpRow({race.race, race.raceStuff, race.raceObstacles, race.raceCoins},
                                      race.activePoolRace, [&] { Cycle(scene, steady, landing); });
  (Landing ? landing : steady).on = true;
  for (auto _ : state) Cycle(scene, steady, landing);
  (Landing ? landing : steady).Report(state);
  state.counters["row"] = static_cast<double>(scene.Race().activePoolRace.size());
  state.counters["warm_up_landings"] = warmUp;
}
BENCHMARK_TEMPLATE(BM_Race, false)->Name("BM_RaceSteadyFrameWithTheFullRow")->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_TEMPLATE(BM_Race, true)->Name("BM_RaceLandingWithTheRecyclingPass")->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
