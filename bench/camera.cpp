// Headless frames of the whole main scene while the camera moves: Endless during a follow
// move and a look-ahead slide, and Meditation during the rise and fall with its flare and
// layers. Reports the time per frame (the thread's own CPU time, so preemption does not
// count), the worst frame, and the heap allocations per frame counted at the C library level,
// measured after three warm-up cycles. THUNK_BENCH_TRACE=1 prints each measured frame
// that allocates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "AllocationCounter.h"
#include "FrameMeter.h"
#include "MainSceneHost.h"
#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/physics/Rigidbody.h"
#include "play/CameraControl.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"

namespace {

constexpr double kDelta = 1.0 / 59.0;

// The main scene of a returning player in play.
class Scene : public bench::MainSceneHost {
 public:
  Scene() {
    for (int i = 0; i < 30; ++i) Step();
  }

  void Step() { world_->Step(kDelta); }
  thunk::GameManager& Manager() { return *thunk::ServiceProvider::GameManager(); }
  thunk::CameraControl& Camera() { return *thunk::ServiceProvider::CameraControl(); }
  thunk::KnifeControl& Knife() { return *Manager().gamePlayModule->GetCurrentKnifeControl(); }
  void Mode(thunk::GameMode mode) {
    Manager().SetNewMode(mode);
    for (int i = 0; i < 60; ++i) Step();
  }

};

// One cycle: a landing ahead starts a follow move (its frames measured), then a swipe and the
// weapon carried past the look-ahead mark start the slide (its frames measured).
void EndlessCycle(Scene& scene, bench::FrameMeter& meter, float& ahead) {
  thunk::CameraControl& camera = scene.Camera();
  ahead = -ahead;
  const engine::Vector3 rig = camera.moovingTransform->Position();
  thunk::EventManager::KnifeThrusted({rig.x - camera.offsetX + ahead, 0, 0}, true);
  while (camera.moveCoroutine.IsRunning()) meter.Frame([&] { scene.Step(); });
  float force = 1;
  thunk::EventManager::KnifeSwiped(force);
  engine::Transform& knife = scene.Knife().GetTransform();
  const engine::Vector3 rest = knife.Position();
  knife.SetPosition({rest.x + thunk::CameraControl::kLookAheadMark + 1, rest.y, rest.z});
  meter.Frame([&] { scene.Step(); });
  knife.SetPosition(rest);
  while (camera.lookAheadMoveCoroutine.IsRunning()) meter.Frame([&] { scene.Step(); });
}

void BM_EndlessFollowAndLookAhead(benchmark::State& state) {
  Scene scene;
  scene.Mode(thunk::GameMode::Endless);
  bench::FrameMeter meter;
  float ahead = 6;
  for (int i = 0; i < 3; ++i) EndlessCycle(scene, meter, ahead);
  meter.on = true;
  for (auto _ : state) EndlessCycle(scene, meter, ahead);
  meter.Report(state);
}
BENCHMARK(BM_EndlessFollowAndLookAhead)->Unit(benchmark::kMillisecond)->Iterations(20);

// One cycle: the weapon shoots up past the rise height (the rise runs with the flare and the
// layers), then falls back through it (the fall runs).
void MeditationCycle(Scene& scene, bench::FrameMeter& meter) {
  thunk::CameraControl& camera = scene.Camera();
  thunk::KnifeControl& knife = scene.Knife();
  knife.thisRig->SetIsKinematic(false);
  knife.thisRig->SetUseGravity(false);
  float force = 1;
  thunk::EventManager::KnifeSwiped(force);
  knife.GetTransform().SetPosition({0, 40, 0});
  knife.thisRig->SetVelocity({0, 60, 0});
  meter.Frame([&] { scene.Step(); });
  knife.thisRig->SetVelocity({0, 0, 0});
  while (camera.upCoroutine.IsRunning()) meter.Frame([&] { scene.Step(); });
  knife.GetTransform().SetPosition({0, 30, 0});
  knife.thisRig->SetVelocity({0, -60, 0});
  meter.Frame([&] { scene.Step(); });
  knife.thisRig->SetVelocity({0, 0, 0});
  while (camera.downCoroutine.IsRunning()) meter.Frame([&] { scene.Step(); });
}

void BM_MeditationRiseAndFall(benchmark::State& state) {
  Scene scene;
  bench::FrameMeter meter;
  for (int i = 0; i < 3; ++i) MeditationCycle(scene, meter);
  meter.on = true;
  for (auto _ : state) MeditationCycle(scene, meter);
  meter.Report(state);
}
BENCHMARK(BM_MeditationRiseAndFall)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
