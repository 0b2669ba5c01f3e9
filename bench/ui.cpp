// Re-laying out and drawing a still canvas of 500 widgets (200 of them texts) each frame:
// the time per frame and the heap allocations per frame once steady.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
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

}  // namespace

BENCHMARK_MAIN();
