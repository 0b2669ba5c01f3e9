// Frames of the whole main scene, built headless as the host builds it, with a returning
// player in play: idle, with the weapon in flight, and with the weapon at rest after a
// stick. Reports the time per frame and the heap allocations per frame, measured after a
// warm-up throw.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ClassProvider.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "scene/Scenes.h"

// True while a measured frame runs: under gdb, `break operator new if g_measuredFrame` stops
// at every allocation of a steady frame.
volatile bool g_measuredFrame = false;

namespace {

constexpr double kDelta = 1.0 / 59.0;

// The main scene on a fresh world and a temporary profile of a returning player who has
// given consent and finished the onboarding.
class MainScene {
 public:
  MainScene() {
    engine::Log::SetConsole(false);
    engine::Resources::SetDataRoot(THUNK_BENCH_DATA);
    engine::Application::SetScreen(1080, 1920, 420);
    engine::Application::SetSystemLanguage("English", "en_US");
    engine::Statics::ResetAll();
    engine::Random::Main().InitState(0);
    engine::Clock::Main().SetManual(engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0));

    char pattern[] = "/tmp/thunk-bench-XXXXXX";
    if (const char* made = mkdtemp(pattern)) dir_ = made;
    engine::Preferences::Main().Open(dir_ + "/prefs.sqlite");
    Store("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}});
    Store("save7", {{"policyAgree", true}});
    Store("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});

    world_ = std::make_unique<engine::World>();
    input_ = world_->AddSystem<engine::Input>();
    input_->SetScreenHeight(1920);
    world_->AddSystem<engine::EventSystem>(*world_);
    world_->AddSystem<engine::AudioSystem>(nullptr);
    world_->AddSystem<engine::CanvasSystem>();
    thunk::scene::RegisterScenes(*world_);
    world_->LoadScene(0);
    world_->AddSystem<engine::RenderSystem>(*world_, nullptr);
  }
  ~MainScene() {
    world_.reset();
    engine::Preferences::Main().Close();
    engine::Statics::ResetAll();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    engine::Log::SetConsole(true);
  }

  void Frame() {
    engine::Clock::Main().Advance(kDelta);
    world_->Step(kDelta);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // Read through the scene's own provider: asking the service provider while the loader
  // runs would make a second one.
  thunk::GameManager* Manager() {
    thunk::ClassProvider* provider = world_->FindObjectOfType<thunk::ClassProvider>(true);
    return provider ? provider->gameManager.Get() : nullptr;
  }
  thunk::KnifeControl* Knife() {
    thunk::GameManager* manager = Manager();
    if (!manager || !manager->gamePlayModule) return nullptr;
    return manager->gamePlayModule->GetCurrentKnifeControl();
  }
  bool InFlight() {
    thunk::KnifeControl* knife = Knife();
    return knife && knife->thisRig && !knife->thisRig->IsKinematic() && !knife->gameOver;
  }
  bool InPlay() {
    thunk::GameManager* manager = Manager();
    return manager && manager->GameState() == thunk::GameState::GamePlay && Knife() && !InFlight();
  }

  // Boots until the weapon rests in play, then a second of idle play.
  bool ReachPlay() {
    for (int i = 0; i < 600 && !InPlay(); ++i) Frame();
    listener_ = world_->CreateGameObject("BenchListener")->AddComponent<Listener>();
    thunk::EventManager::onKnifeThrusted.Add(listener_, &Listener::Thrusted);
    thunk::EventManager::onGameOver.Add(listener_, &Listener::Over);
    Frames(59);
    return InPlay();
  }

  // A press in the lower middle of the screen, a swipe straight up over six frames, the
  // release: the weapon lands back on its platform. Ends on the frame of the release.
  void Swipe(float dx = 0, float dy = 450) {
    const float x = 540, y = 1400;
    input_->Queue({engine::InputEventType::Down, 0, {x, y}, {}});
    Frame();
    for (int i = 1; i <= 6; ++i) {
      input_->Queue({engine::InputEventType::Drag, 0, {x + dx * i / 6, y - dy * i / 6}, {}});
      Frame();
    }
    input_->Queue({engine::InputEventType::Up, 0, {x + dx, y - dy}, {}});
    Frame();
  }

  // Frames until the weapon is no longer in flight and then rests in play, at most n.
  bool Land(int n = 600) {
    for (int i = 0; i < n && InFlight(); ++i) Frame();
    for (int i = 0; i < n && !InPlay(); ++i) Frame();
    return InPlay();
  }

  // A throw that sticks and its landing, then half a second at rest: warms every cache a
  // throw fills.
  bool WarmUpThrow() {
    const int sticks = Sticks();
    Swipe();
    if (!InFlight()) return false;
    if (!Land()) return false;
    Frames(30);
    return Sticks() == sticks + 1 && Losses() == 0;
  }
  int Sticks() const { return listener_ ? listener_->sticks : 0; }
  int Losses() const { return listener_ ? listener_->losses : 0; }

 private:
  void Store(const std::string& key, const engine::Json& value) {
    engine::Preferences::Main().SetString(key, engine::ToPrettyJson(value));
    engine::Preferences::Main().Save();
  }

  struct Listener : engine::Component {
    int sticks = 0;
    int losses = 0;
    void Thrusted(engine::Vector3, bool) { ++sticks; }
    void Over(engine::Collider*) { ++losses; }
  };

  std::string dir_;
  std::unique_ptr<engine::World> world_;
  Listener* listener_ = nullptr;
  engine::Input* input_ = nullptr;
};

// Runs one frame as a timed iteration and adds its allocations.
struct FrameMeter {
  long allocations = 0;
  long frames = 0;
  long worst = 0;
  void Measure(MainScene& scene) {
    const long before = bench::Allocations();
    g_measuredFrame = true;
    scene.Frame();
    g_measuredFrame = false;
    const long made = bench::Allocations() - before;
    allocations += made;
    worst = made > worst ? made : worst;
    ++frames;
  }
  void Add(const FrameMeter& other) {
    allocations += other.allocations;
    frames += other.frames;
    worst = other.worst > worst ? other.worst : worst;
  }
  void Report(benchmark::State& state, const std::string& prefix = "") const {
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters[prefix + "allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters[prefix + "max_allocs_in_a_frame"] = static_cast<double>(worst);
  }
};

void BM_MainSceneIdleInPlay(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay()) {
    state.SkipWithError("the game did not reach play");
    return;
  }
  FrameMeter meter;
  for (auto _ : state) meter.Measure(scene);
  meter.Report(state);
}
BENCHMARK(BM_MainSceneIdleInPlay)->Unit(benchmark::kMicrosecond);

// Only the frames that start with the weapon in flight are timed (the landing frame
// included); the swipes and the rests between throws are not. Straight-up throws from the
// pose of the last stick turn a little more each time until one is lost; the frames of lost
// throws are counted apart (their last frame is a game over).
void BM_MainSceneWeaponInFlight(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay() || !scene.WarmUpThrow()) {
    state.SkipWithError("the warm-up throw did not land in play");
    return;
  }
  FrameMeter stuck, lost, current;
  int sticksBefore = scene.Sticks();
  auto settle = [&] {
    (scene.Sticks() > sticksBefore ? stuck : lost).Add(current);
    current = FrameMeter{};
  };
  for (auto _ : state) {
    if (!scene.InFlight()) {
      state.PauseTiming();
      settle();
      scene.Land();
      scene.Frames(10);
      sticksBefore = scene.Sticks();
      scene.Swipe();
      const bool thrown = scene.InFlight();
      state.ResumeTiming();
      if (!thrown) {
        state.SkipWithError("a swipe did not throw");
        break;
      }
    }
    current.Measure(scene);
  }
  for (int i = 0; i < 600 && scene.InFlight(); ++i) current.Measure(scene);
  settle();
  stuck.Report(state);
  lost.Report(state, "lost_");
  state.counters["sticks"] = static_cast<double>(scene.Sticks());
  state.counters["losses"] = static_cast<double>(scene.Losses());
}
BENCHMARK(BM_MainSceneWeaponInFlight)->Unit(benchmark::kMicrosecond);

void BM_MainSceneWeaponAtRestAfterAStick(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay() || !scene.WarmUpThrow() || !scene.WarmUpThrow()) {
    state.SkipWithError("the throws did not land in play");
    return;
  }
  FrameMeter meter;
  for (auto _ : state) meter.Measure(scene);
  meter.Report(state);
}
BENCHMARK(BM_MainSceneWeaponAtRestAfterAStick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
