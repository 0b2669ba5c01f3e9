// Headless frames of the whole main scene on the modes screen while the carousel snaps from
// card to card, and in play with 30 collected coins flying to the read-out while every prop
// of the props test level is shown and shaking, crawling or falling. Reports the time per
// frame (the thread's own CPU time, so preemption does not count), the worst frame, and the
// heap allocations per frame counted at the C library level, measured after warm-up cycles.
// THUNK_BENCH_TRACE=1 prints each measured frame that allocates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "AllocationCounter.h"
#include "FrameMeter.h"
#include "MainSceneHost.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/object/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/PointerEventData.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "play/CameraControl.h"
#include "play/ModeScroll.h"
#include "props/CaterpillarMove.h"
#include "props/CoinControl.h"
#include "props/CoinPool.h"
#include "props/GrassControll.h"
#include "props/LeafsControl.h"
#include "scene/PropsBuilder.h"
#include "screens/ModesScreenControl.h"

namespace {

constexpr double kDelta = 1.0 / 59.0;

using Meter = bench::MeasuredFrameMeter;

class Scene : public bench::MainSceneHost {
 public:
  Scene() {
    for (int i = 0; i < 30; ++i) Step();
  }
  void Step() { world_->Step(kDelta); }
  engine::World& World() { return *world_; }
};

// One cycle: a tap right of the centred card, the snap to the next card (its frames
// measured); at the last card the taps go back to the first.
void SnapCycle(Scene& scene, thunk::ModeScroll& scroll, Meter& meter, bool& forward) {
  if (scroll.CurItemIndex() <= -6) forward = false;
  if (scroll.CurItemIndex() >= 0) forward = true;
  engine::PointerEventData tap;
  tap.position = tap.pressPosition = {forward ? 1060.0f : 20.0f, 960};
  scroll.OnPointerDown(tap);
  scroll.OnPointerUp(tap);
  while (scroll.Snapping()) meter.Frame([&] { scene.Step(); });
}

void BM_ModesScreenMidSnap(benchmark::State& state) {
  Scene scene;
  scene.World().FindObjectOfType<thunk::ModesScreenControl>(true)->ButtonModes();
  for (int i = 0; i < 10; ++i) scene.Step();
  thunk::ModeScroll& scroll = *scene.World().FindObjectOfType<thunk::ModeScroll>(true);
  Meter meter;
  bool forward = true;
  for (int i = 0; i < 14; ++i) SnapCycle(scene, scroll, meter, forward);
  meter.on = true;
  for (auto _ : state) SnapCycle(scene, scroll, meter, forward);
  meter.Report(state);
}
BENCHMARK(BM_ModesScreenMidSnap)->Unit(benchmark::kMillisecond)->Iterations(60);

// In play: the props test level in view and 30 coins of the Endless and Race pools placed
// around it.
class PropsScene : public Scene {
 public:
  PropsScene() {
    thunk::CameraControl& camera = *thunk::ServiceProvider::CameraControl();
    engine::Vector3 centre = camera.cam->GetTransform().Position();
    centre.z = 0;
    centre_ = centre;
    engine::GameObject* root = world_->CreateGameObject("PropsTestLevel");
    props_ = thunk::scene::PropsBuilder(*world_).BuildTestLevel(&root->GetTransform(), centre);
    blade_ = world_->CreateGameObject("Blade");
    blade_->tag = "Blade";
    blade_->GetTransform().SetPosition(centre + engine::Vector3{0, -200, 0});
    bladeCollider_ = blade_->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.1f});
    for (int i = 0; i < 10; ++i) Step();
  }

  // Places 30 coins, collects them all and starts every prop; then the frames until the last
  // coin has paid.
  void Cycle(Meter& meter) {
    thunk::EndlessGeneration& endless = *thunk::ServiceProvider::EndlessGeneration();
    thunk::RaceGeneration& race = *thunk::ServiceProvider::RaceGeneration();
    coins_.clear();
    for (int i = 0; i < 30; ++i) {
      const bool fromEndless = i < 20;
      engine::Transform* coin = fromEndless ? endless.endlessCoinsPool.Take() : race.raceCoinsPool.Take();
      if (!coin) continue;
      (fromEndless ? endless.activePoolEndless : race.activePoolRace).push_back(coin);
      coin->SetParent(nullptr);
      coin->SetPosition(centre_ + engine::Vector3{static_cast<float>(i % 6) * 3 - 8, static_cast<float>(i / 6) * 3 - 6, 0});
      coin->GetGameObject().SetActive(true);
      coins_.push_back(coin->GetGameObject().GetComponent<thunk::CoinControl>());
    }
    meter.Frame([&] {
      for (thunk::CoinControl* coin : coins_) coin->OnTriggerEnter(*bladeCollider_);
      for (engine::GameObject* prop : props_) {
        if (auto* leaves = prop->GetComponentInChildren<thunk::LeafsControl>()) leaves->OnTriggerEnter(*bladeCollider_);
        if (auto* grass = prop->GetComponentInChildren<thunk::GrassControll>()) {
          grass->Restart();
          grass->OnTriggerEnter(*bladeCollider_);
        }
        if (auto* caterpillar = prop->GetComponentInChildren<thunk::CaterpillarMove>()) caterpillar->Move();
      }
      Step();
    });
    auto flying = [&] {
      return std::any_of(coins_.begin(), coins_.end(),
                         [](thunk::CoinControl* c) { return c->GetGameObject().ActiveSelf(); });
    };
    while (flying()) meter.Frame([&] { Step(); });
  }

 private:
  engine::Vector3 centre_;
  std::vector<engine::GameObject*> props_;
  std::vector<thunk::CoinControl*> coins_;
  engine::GameObject* blade_ = nullptr;
  engine::Collider* bladeCollider_ = nullptr;
};

void BM_ThirtyCoinsFlyingAndEveryPropActive(benchmark::State& state) {
  PropsScene scene;
  Meter meter;
  for (int i = 0; i < 3; ++i) scene.Cycle(meter);
  meter.on = true;
  for (auto _ : state) scene.Cycle(meter);
  meter.Report(state);
}
BENCHMARK(BM_ThirtyCoinsFlyingAndEveryPropActive)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
