// Re-laying out and drawing a still canvas of 500 widgets (200 of them texts) each frame:
// the time per frame and the heap allocations per frame once steady. Then the game's play
// screen with its down bar, still and with a pop-up opening and closing over the dimming
// layer in a loop.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "MainSceneHost.h"
#include "core/hub/ServiceProvider.h"
#include "screens/GuiManager.h"
#include "engine/base/Statics.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

struct Scene {
  engine::World world;
  engine::CanvasSystem* canvases = nullptr;
  engine::Canvas* canvas = nullptr;
  std::vector<engine::RectTransform*> panels;

  Scene() {
    engine::Statics::ResetAll();
    engine::Application::SetScreen(1080, 1920, 420);
    canvases = world.AddSystem<engine::CanvasSystem>();
    world.BeginBuild();
    engine::GameObject* root = world.CreateGameObject("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::CanvasScaler>();
    canvas = root->AddComponent<engine::Canvas>();
    // 20 panels (images with a group) of 24 widgets: 10 texts and 14 images each.
    int widgets = 0, texts = 0;
    for (int p = 0; p < 20; ++p) {
      engine::GameObject* panel = world.CreateGameObject("Panel", &root->GetTransform());
      auto* rt = panel->AddComponent<engine::RectTransform>(engine::RectDef{
          .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -90.f * p}, .sizeDelta = {0, 90}});
      panel->AddComponent<engine::UiImage>(engine::UiImageDef{.color = {0.2f, 0.2f, 0.3f, 1}});
      panel->AddComponent<engine::CanvasGroup>();
      panels.push_back(rt);
      ++widgets;
      for (int i = 0; i < 24 && widgets < 500; ++i, ++widgets) {
        engine::GameObject* w = world.CreateGameObject("Widget", &panel->GetTransform());
        w->AddComponent<engine::RectTransform>(engine::RectDef{
            .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {40.f + 42.f * i, 0}, .sizeDelta = {40, 80}});
        if (i % 24 < 10 && texts < 200) {
          w->AddComponent<engine::Text>(engine::TextDef{.text = "Score 1234", .fontSize = 20});
          ++texts;
        } else {
          w->AddComponent<engine::UiImage>(engine::UiImageDef{.color = {1, 1, 1, 0.8f}});
        }
      }
    }
    world.EndBuild();
    for (int i = 0; i < 3; ++i) Frame();
  }
  void Frame() {
    canvases->LateFrame();
    canvases->Render();
  }
};

void BM_StillCanvasOf500Widgets(benchmark::State& state) {
  Scene scene;
  long allocations = 0, frames = 0;
  const long layouts = scene.canvas->LayoutCount();
  for (auto _ : state) {
    const long before = bench::Allocations();
    scene.Frame();
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["relayouts"] = static_cast<double>(scene.canvas->LayoutCount() - layouts);
  state.counters["graphics"] = static_cast<double>(scene.canvas->Entries().size());
}
BENCHMARK(BM_StillCanvasOf500Widgets)->Unit(benchmark::kMicrosecond);

// For comparison: one panel moves every frame, so its 25 boxes are laid out again and the
// batch is rebuilt.
void BM_CanvasWithOneMovingPanel(benchmark::State& state) {
  Scene scene;
  float x = 0;
  for (auto _ : state) {
    x = x > 10 ? 0 : x + 1;
    scene.panels[3]->SetAnchoredPosition({x, -270});
    scene.Frame();
  }
}
BENCHMARK(BM_CanvasWithOneMovingPanel)->Unit(benchmark::kMicrosecond);

// The main scene of a returning player on the play screen with its bar.
class PlayScreen : public bench::MainSceneHost {
 public:
  PlayScreen() {
    for (int i = 0; i < 120; ++i) Frame();
  }
  void Frame() { world_->Step(1.0 / 59.0); }
  thunk::GuiManager& Gui() { return *thunk::ServiceProvider::GuiManager(); }
  // One frame of a 90-frame cycle: the quit dialog opens at 0 and closes at 45.
  void CycleFrame(int i) {
    if (i % 90 == 0) Gui().QuitGame();
    if (i % 90 == 45) Gui().ButtonQuitGameNo();
    Frame();
  }
  static double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }
};

void BM_PlayScreenStill(benchmark::State& state) {
  PlayScreen scene;
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    scene.Frame();
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_PlayScreenStill)->Unit(benchmark::kMicrosecond);

// After the first opening (its pictures and the exit animation's first run) nothing
// allocates; ratio_to_still compares the loop's mean frame with the still screen's, measured
// in the same run.
void BM_PlayScreenPopUpOpenCloseLoop(benchmark::State& state) {
  PlayScreen scene;
  using Clock = std::chrono::steady_clock;
  const auto stillStart = Clock::now();
  for (int i = 0; i < 180; ++i) scene.Frame();
  const double still = PlayScreen::Seconds(Clock::now() - stillStart) / 180;
  for (int i = 0; i < 90; ++i) scene.CycleFrame(i);
  long allocations = 0, frames = 0, worst = 0;
  double spent = 0;
  int i = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    const auto start = Clock::now();
    scene.CycleFrame(i++);
    spent += PlayScreen::Seconds(Clock::now() - start);
    const long made = bench::Allocations() - before;
    allocations += made;
    worst = std::max(worst, made);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["max_allocs_in_a_frame"] = static_cast<double>(worst);
  state.counters["ratio_to_still"] = spent / static_cast<double>(frames) / still;
  state.counters["cycles"] = static_cast<double>(frames) / 90;
}
BENCHMARK(BM_PlayScreenPopUpOpenCloseLoop)->Iterations(900)->Unit(benchmark::kMicrosecond);

// The read-outs the rules of play write all through a run, every frame: the coin counter
// (with its burst and sound), the current number and the Trees arrow. After the first frame
// nothing allocates.
void BM_PlayScreenReadOutsEveryFrame(benchmark::State& state) {
  PlayScreen scene;
  thunk::GuiManager& gui = scene.Gui();
  int i = 0;
  auto write = [&gui, &i] {
    gui.SetCoins(1000 + i % 97);
    gui.SetCurrentNumber(i % 40, true);
    gui.SetTreesArrowUp(i % 9 - 3);
    ++i;
  };
  for (int k = 0; k < 120; ++k) {
    write();
    scene.Frame();
  }
  long allocations = 0, frames = 0, worst = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    write();
    scene.Frame();
    const long made = bench::Allocations() - before;
    allocations += made;
    worst = std::max(worst, made);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["max_allocs_in_a_frame"] = static_cast<double>(worst);
}
BENCHMARK(BM_PlayScreenReadOutsEveryFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
