// Frames of the whole main scene, built headless as the host builds it, with a returning
// player in play: idle, whole throw cycles (swipe, flight, landing, rest, and after a lost
// throw the restart with its save), and the weapon at rest after a stick. Reports the time
// per frame, the worst frame, and the heap allocations per frame counted at the C library
// level, measured after warm-up throws. A last run hashes every pose, contact, stick and
// saved record of a scripted series of throws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "MainSceneHost.h"
#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ClassProvider.h"
#include "core/records/JsonDateTime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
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
#include "core/hub/ServiceProvider.h"
#include "play/KnifeControl.h"
#include "play/ParticlesManager.h"
#include "play/PointsControl.h"
#include "play/weapons/GlassSwordControl.h"
#include "modes/trees/DroneControl.h"
#include "scene/Scenes.h"

// True while a measured frame runs: under gdb, `break malloc if g_measuredFrame` stops at
// every allocation of a measured frame.
volatile bool g_measuredFrame = false;

namespace {

constexpr double kDelta = 1.0 / 59.0;

// Time and heap allocations of every measured frame.
struct FrameMeter {
  long allocations = 0;
  long frames = 0;
  long worst = 0;
  double seconds = 0;
  double worstSeconds = 0;
  std::vector<double> times;
  // The slowest frames, with their allocations and what the weapon was doing.
  struct Slow {
    double seconds;
    long allocations;
    const char* what;
  };
  Slow slowest[5] = {};
  const char* what = "";
  bool threadTime = false;  // the thread's own CPU time instead of the wall clock: no preemption

  static double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }

  template <class F>
  void Measure(F&& frame) {
    const long before = bench::Allocations();
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = threadTime ? ThreadSeconds() : 0;
    g_measuredFrame = true;
    frame();
    g_measuredFrame = false;
    const double took = threadTime ? ThreadSeconds() - c0
                                   : std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const long made = bench::Allocations() - before;
    allocations += made;
    worst = std::max(worst, made);
    seconds += took;
    worstSeconds = std::max(worstSeconds, took);
    if (times.size() < times.capacity()) times.push_back(took);
    ++frames;
    Slow* least = std::min_element(std::begin(slowest), std::end(slowest),
                                   [](const Slow& a, const Slow& b) { return a.seconds < b.seconds; });
    if (took > least->seconds) *least = {took, made, what};
  }
  // Folds in another meter's frames (without their slowest list).
  void Add(const FrameMeter& other) {
    allocations += other.allocations;
    worst = std::max(worst, other.worst);
    seconds += other.seconds;
    worstSeconds = std::max(worstSeconds, other.worstSeconds);
    for (double t : other.times)
      if (times.size() < times.capacity()) times.push_back(t);
    frames += other.frames;
  }
  void PrintSlowest(const char* name) const {
    for (const Slow& f : slowest)
      if (f.what) std::fprintf(stderr, "%s slow frame: %.3f ms, %ld allocations, %s\n", name, f.seconds * 1e3, f.allocations, f.what);
  }
  // The frame time below which the given share of the frames lies.
  double Percentile(double share) {
    if (times.empty()) return 0;
    auto at = times.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(times.size() - 1) * share);
    std::nth_element(times.begin(), at, times.end());
    return *at;
  }
  void Report(benchmark::State& state) {
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["max_allocs_in_a_frame"] = static_cast<double>(worst);
    state.counters["median_frame_us"] = Percentile(0.5) * 1e6;
    state.counters["p999_frame_us"] = Percentile(0.999) * 1e6;
    state.counters["worst_frame_ms"] = worstSeconds * 1e3;
  }
};

// FNV-1a over the exact bytes of what it is given.
struct Digest {
  uint64_t value = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  void Add(float f) { Bytes(&f, sizeof f); }
  void Add(int i) { Bytes(&i, sizeof i); }
  void Add(const engine::Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const engine::Quaternion& q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
  }
  void Add(const std::string& s) { Bytes(s.data(), s.size()); }
};

// Hashes every collision and trigger callback its object hears; the stays apart, as the game
// acts on none of them.
struct ContactDigest : engine::Component {
  Digest* digest = nullptr;
  Digest* stays = nullptr;
  void Hear(int kind, const engine::Collision& c) {
    Digest* digest = kind == 2 ? stays : this->digest;
    digest->Add(kind);
    digest->Add(c.collider ? c.collider->GetGameObject().name : std::string("-"));
    digest->Add(c.relativeVelocity);
    for (const engine::ContactPoint& p : c.contacts) {
      digest->Add(p.point);
      digest->Add(p.normal);
      digest->Add(p.separation);
    }
  }
  void Hear(int kind, engine::Collider& other) {
    Digest* digest = kind == 5 ? stays : this->digest;
    digest->Add(kind);
    digest->Add(other.GetGameObject().name);
  }
  void OnCollisionEnter(const engine::Collision& c) override { Hear(1, c); }
  void OnCollisionStay(const engine::Collision& c) override { Hear(2, c); }
  void OnCollisionExit(const engine::Collision& c) override { Hear(3, c); }
  void OnTriggerEnter(engine::Collider& c) override { Hear(4, c); }
  void OnTriggerStay(engine::Collider& c) override { Hear(5, c); }
  void OnTriggerExit(engine::Collider& c) override { Hear(6, c); }
};

// The main scene of a returning player, stepped frame by frame with its meter and digests.
class MainScene : public bench::MainSceneHost {
 public:
  void Frame() {
    Frame([] {});
  }
  // A frame whose measure includes `first`, run before the step (what a component's update
  // would do in that frame).
  template <class F>
  void Frame(F&& first) {
    if (meter_) {
      meter_->what = InFlight() ? "in flight" : InPlay() ? "in play" : "after a lost throw";
      meter_->Measure([&] {
        first();
        Step();
      });
    } else {
      first();
      Step();
    }
    if (digest_) HashPoses();
  }
  void SetMeter(FrameMeter* meter) { meter_ = meter; }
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

  // One throw: the swipe, its flight and landing, and once the weapon rests in play again
  // (after a lost throw that is past the restart and its save) half a second at rest.
  bool ThrowCycle() {
    if (digest_) ListenToKnife();
    Swipe();
    if (!InFlight()) return false;
    if (!Land()) return false;
    Frames(30);
    return InPlay();
  }

  // From now on every frame hashes the pose of each body, and the weapon's contacts.
  void StartDigest(Digest& digest, Digest& stays) {
    digest_ = &digest;
    stays_ = &stays;
    listener_->digest = &digest;
  }
  // Every saved record, into the digest.
  void HashRecords() {
    for (const char* key : thunk::PlayerDataCollectorModule::PlayerDataKeys) {
      digest_->Add(std::string(key));
      digest_->Add(engine::Preferences::Main().GetString(key));
    }
  }

 private:
  void Step() {
    engine::Clock::Main().Advance(kDelta);
    world_->Step(kDelta);
  }
  void HashPoses() {
    bodies_.clear();
    world_->FindObjectsOfType<engine::Rigidbody>(bodies_);
    for (engine::Rigidbody* b : bodies_) {
      digest_->Add(b->GetGameObject().name);
      digest_->Add(b->GetTransform().Position());
      digest_->Add(b->GetTransform().Rotation());
      digest_->Add(b->IsKinematic() ? 1 : 0);
    }
    thunk::GameManager* manager = Manager();
    digest_->Add(manager ? static_cast<int>(manager->GameState()) : -1);
  }
  void ListenToKnife() {
    thunk::KnifeControl* knife = Knife();
    if (!knife || knife->GetGameObject().GetComponent<ContactDigest>()) return;
    auto* heard = knife->GetGameObject().AddComponent<ContactDigest>();
    heard->digest = digest_;
    heard->stays = stays_;
  }

  struct Listener : engine::Component {
    int sticks = 0;
    int losses = 0;
    Digest* digest = nullptr;
    void Thrusted(engine::Vector3 at, bool fresh) {
      ++sticks;
      if (!digest) return;
      digest->Add(at);
      digest->Add(fresh ? 1 : 0);
    }
    void Over(engine::Collider*) { ++losses; }
  };

  Listener* listener_ = nullptr;
  FrameMeter* meter_ = nullptr;
  Digest* digest_ = nullptr;
  Digest* stays_ = nullptr;
  std::vector<engine::Rigidbody*> bodies_;
};

void BM_MainSceneIdleInPlay(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay()) {
    state.SkipWithError("the game did not reach play");
    return;
  }
  FrameMeter meter;
  meter.times.reserve(1 << 20);
  scene.SetMeter(&meter);
  for (auto _ : state) scene.Frame();
  meter.Report(state);
}
BENCHMARK(BM_MainSceneIdleInPlay)->Unit(benchmark::kMicrosecond);

// Whole throw cycles, every frame counted: the straight-up throws from the pose of the last
// stick turn a little more each time until one is lost, and the restart after it saves the
// records. An iteration is one throw cycle; frames_per_second is frames over the wall time
// of the whole run. With the argument 1 each frame is timed by the thread's CPU clock, so a
// frame the machine preempted does not pass for a slow one (the clock reads cost a little).
void BM_MainSceneThrowCycles(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay() || !scene.WarmUpThrow()) {
    state.SkipWithError("the warm-up throw did not land in play");
    return;
  }
  for (int i = 0; i < 20; ++i) {
    if (!scene.ThrowCycle()) {
      state.SkipWithError("a warm-up throw cycle did not end in play");
      return;
    }
  }
  const int sticks = scene.Sticks(), losses = scene.Losses();
  FrameMeter meter;
  meter.times.reserve(1 << 20);
  meter.threadTime = state.range(0) == 1;
  scene.SetMeter(&meter);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!scene.ThrowCycle()) {
      state.SkipWithError("a throw cycle did not end in play");
      break;
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  scene.SetMeter(nullptr);
  meter.Report(state);
  meter.PrintSlowest("throw cycles");
  state.counters["frames_per_second"] = static_cast<double>(meter.frames) / wall;
  state.counters["frames"] = static_cast<double>(meter.frames);
  state.counters["sticks"] = static_cast<double>(scene.Sticks() - sticks);
  state.counters["losses"] = static_cast<double>(scene.Losses() - losses);
}
BENCHMARK(BM_MainSceneThrowCycles)->ArgName("thread_clock")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_MainSceneWeaponAtRestAfterAStick(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay() || !scene.WarmUpThrow() || !scene.WarmUpThrow()) {
    state.SkipWithError("the throws did not land in play");
    return;
  }
  FrameMeter meter;
  meter.times.reserve(1 << 20);
  scene.SetMeter(&meter);
  for (auto _ : state) scene.Frame();
  meter.Report(state);
}
BENCHMARK(BM_MainSceneWeaponAtRestAfterAStick)->Unit(benchmark::kMicrosecond);

// A Meditation golden rush at rest: the gold weapon with its rush particles, the mode's
// container playing, a stick burst every 20 frames and a new points picture every 3 frames,
// so the pool keeps flying. The bursts and the spawns happen between the measured frames;
// the frames themselves (pop-ups, flights, arrivals, particles) are measured.
void BM_MainSceneMeditationRushWithPointsFlying(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay()) {
    state.SkipWithError("the game did not reach play");
    return;
  }
  thunk::GamePlayModule& play = *scene.Manager()->gamePlayModule;
  play.SetGoldenRushImmediately();
  thunk::PointsControl* points = play.pointsControl.Get();
  thunk::ParticlesManager* particles = thunk::ServiceProvider::ParticlesManager();
  if (!play.InZenCombo || !points || !particles) {
    state.SkipWithError("no golden rush, points or particles");
    return;
  }
  long frame = 0;
  const engine::Vector3 at = play.curWeapon->Position();
  auto between = [&] {
    ++frame;
    if (frame % 3 == 0) points->SpawnText(at, at, 1, 2, thunk::PoinsType::Thrust, thunk::GameMode::Meditation);
    if (frame % 20 == 0) particles->EmitKnife(12, at, 0, nullptr, thunk::ParticlesType::Thrust);
  };
  for (int i = 0; i < 300; ++i) {
    between();
    scene.Frame();
  }
  FrameMeter meter;
  meter.times.reserve(1 << 20);
  scene.SetMeter(&meter);
  int flying = 0;
  for (auto _ : state) {
    scene.Frame(between);  // the spawns and bursts are counted with their frame
    flying += static_cast<int>(points->movingPoints.size() + points->activePoints.size());
  }
  scene.SetMeter(nullptr);
  meter.Report(state);
  state.counters["pictures_in_use"] = static_cast<double>(flying) / static_cast<double>(std::max<long>(1, meter.frames));
  state.counters["in_rush"] = play.InZenCombo ? 1 : 0;
}
BENCHMARK(BM_MainSceneMeditationRushWithPointsFlying)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Trees mid-climb: a climb to 400 in sticks 3 apart, 50 frames each, drops the drone's coin
// rows and shows every group and branch of the pools once; then the weapon moves up and down
// the sun's band in the same steps (the sticks run between the measured frames), so the
// drone rises or sinks after each one along its curve beside its coins, the camera follows
// and the sun's light task fades the rays. A pooled object shown for the first time has its
// colliders join the physics world (that allocates), and a landing that adds a sky part
// builds it, so the climb up is the warm-up.
void BM_MainSceneTreesMidClimb(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay()) {
    state.SkipWithError("the game did not reach play");
    return;
  }
  thunk::GameManager& manager = *scene.Manager();
  manager.SetNewMode(thunk::GameMode::Trees);
  scene.Frames(30);
  thunk::DroneControl* drone = thunk::ServiceProvider::DroneControl();
  thunk::KnifeControl* knife = scene.Knife();
  if (manager.GetGeneratorMode() != thunk::GameMode::Trees || !drone || !knife) {
    state.SkipWithError("no Trees climb, drone or weapon");
    return;
  }
  drone->DroneStart();
  float y = 0, step = 3;
  auto stick = [&] {
    if (y + step > 400 || (step < 0 && y + step < 250)) step = -step;
    y += step;
    const engine::Vector3 p = knife->GetTransform().Position();
    knife->GetTransform().SetPosition({p.x, y, p.z});
    thunk::EventManager::KnifeThrusted({p.x, y, p.z}, true);
  };
  while (y < 397) {
    stick();
    scene.Frames(50);
  }
  FrameMeter meter;
  meter.times.reserve(1 << 20);
  int frame = 0, rising = 0;
  for (auto _ : state) {
    if (++frame % 50 == 0) stick();
    meter.Measure([&] { scene.Frame(); });
    rising += drone->IsRising() ? 1 : 0;
  }
  meter.Report(state);
  state.counters["drone_rising"] = static_cast<double>(rising) / static_cast<double>(std::max<long>(1, frame));
  state.counters["coins_placed"] = static_cast<double>(drone->activeCoinsPool.size());
  state.counters["height"] = y;
}
BENCHMARK(BM_MainSceneTreesMidClimb)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// A scripted series of throws hashed frame by frame: every body's pose, the weapon's contact
// and trigger callbacks (its stays in a digest of their own), each stick, and at the end
// every saved record. Changes to the
// engine that must not change the play compare the printed digest before and after.
void BM_MainSceneThrowDigest(benchmark::State& state) {
  Digest digest, stays;
  int cycles = 0;
  for (auto _ : state) {
    MainScene scene;
    if (!scene.ReachPlay()) {
      state.SkipWithError("the game did not reach play");
      return;
    }
    scene.StartDigest(digest, stays);
    for (cycles = 0; cycles < 200; ++cycles)
      if (!scene.ThrowCycle()) break;
    scene.HashRecords();
    state.counters["sticks"] = static_cast<double>(scene.Sticks());
    state.counters["losses"] = static_cast<double>(scene.Losses());
  }
  state.counters["cycles"] = cycles;
  std::fprintf(stderr, "throw digest over %d cycles: %016llx, stays %016llx\n", cycles,
               static_cast<unsigned long long>(digest.value), static_cast<unsigned long long>(stays.value));
}
BENCHMARK(BM_MainSceneThrowDigest)->Unit(benchmark::kMillisecond)->Iterations(1);

// The heaviest weapon frames: the glass sword's eight shards falling apart beside the weapon
// at rest (put back between the measured falls), and the flamethrower burning through whole
// throw cycles after its first stick.
constexpr int kGlassSword = 97, kFlamethrower = 63;

void BM_MainSceneGlassShardsFalling(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay()) {
    state.SkipWithError("the game did not reach play");
    return;
  }
  scene.Manager()->gamePlayModule->ChangeWeapon(kGlassSword, thunk::CoinsRatio::None, thunk::Weight::None);
  scene.Frames(30);
  thunk::KnifeControl* knife = scene.Knife();
  auto* sword = knife ? knife->GetGameObject().GetComponentInChildren<thunk::GlassSwordControl>(true) : nullptr;
  if (!sword || sword->trs.empty()) {
    state.SkipWithError("no glass sword");
    return;
  }
  auto fall = [&](FrameMeter* meter) {
    sword->CrashSword();
    scene.SetMeter(meter);
    scene.Frames(45);
    scene.SetMeter(nullptr);
    sword->ResetSword();
    scene.Frames(2);
  };
  scene.Frames(180);  // past the scene's delayed start-up tasks
  fall(nullptr);
  FrameMeter meter;
  meter.threadTime = true;
  meter.times.reserve(1 << 20);
  for (auto _ : state) fall(&meter);
  meter.Report(state);
  if (std::getenv("BENCH_SLOWEST")) meter.PrintSlowest("glass");
}
BENCHMARK(BM_MainSceneGlassShardsFalling)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_MainSceneFlamethrowerBurning(benchmark::State& state) {
  MainScene scene;
  if (!scene.ReachPlay()) {
    state.SkipWithError("the game did not reach play");
    return;
  }
  scene.Manager()->gamePlayModule->ChangeWeapon(kFlamethrower, thunk::CoinsRatio::None, thunk::Weight::None);
  scene.Frames(30);
  // The first of a few swipes the flamethrower sticks with twice running.
  static constexpr float kSwipes[][2] = {{0, 550}, {40, 550}, {-40, 550}, {120, 550}};
  const float* swipe = nullptr;
  for (const auto& s : kSwipes) {
    const int sticks = scene.Sticks(), losses = scene.Losses();
    for (int i = 0; i < 2; ++i) {
      scene.Swipe(s[0], s[1]);
      scene.Land();
      scene.Frames(30);
    }
    if (scene.Sticks() == sticks + 2 && scene.Losses() == losses) {
      swipe = s;
      break;
    }
  }
  if (!swipe) {
    state.SkipWithError("the flamethrower did not stick");
    return;
  }

  engine::Transform* flame = scene.Knife()->GetGameObject().GetTransform().Find("Flame");
  if (!flame || !flame->GetGameObject().ActiveSelf()) {
    state.SkipWithError("no flame after a stick");
    return;
  }
  // Only the frames it burns in are measured: a lost throw puts the flame out until the
  // next stick, so the restart and its save stay outside; the frame of the loss itself
  // (the game over, its coins and sound) is counted apart.
  FrameMeter meter, lost, one;
  meter.times.reserve(1 << 20);
  lost.times.reserve(1 << 12);
  one.times.reserve(1);
  const int sticks = scene.Sticks(), losses = scene.Losses();
  const auto frame = [&] {
    if (!flame->GetGameObject().ActiveSelf()) return scene.Frame();
    const int before = scene.Losses();
    one = FrameMeter{};
    one.threadTime = true;
    one.times.reserve(1);
    scene.SetMeter(&one);
    scene.Frame();
    scene.SetMeter(nullptr);
    (scene.Losses() == before ? meter : lost).Add(one);
  };
  for (auto _ : state) {
    scene.Swipe(swipe[0], swipe[1]);
    for (int i = 0; i < 600 && scene.InFlight(); ++i) frame();
    for (int i = 0; i < 630 && !(scene.InPlay() && i >= 30); ++i) frame();
  }
  meter.Report(state);
  state.counters["loss_frame_max_allocs"] = static_cast<double>(lost.worst);
  state.counters["sticks"] = scene.Sticks() - sticks;
  state.counters["losses"] = scene.Losses() - losses;
}
BENCHMARK(BM_MainSceneFlamethrowerBurning)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
