/*
 * Runs the real main scene headless and throws one weapon over a grid of swipes, tallying how each
 * flight ends. The constructor prepares a temporary saved profile before loading the scene, and
 * the destructor deletes it. Each throw respawns the knife, turns a swipe into a force and steps
 * the world until an event handler on Outcome sets a flag or the frame limit is reached. The same
 * world serves every sweep, so flags are cleared between throws and handlers removed at the end.
 */
#include "WeaponSweep.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/SceneLoader.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/JsonDateTime.h"
#include "engine/json/Json.h"
#include "engine/time/Clock.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Preferences.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "play/SwipeForce.h"
#include "scene/Scenes.h"

namespace thunk::tools {

namespace {

constexpr double kFrame = 1.0 / 59;
// At 59 frames a second this is about 5.1 seconds; a throw with no result by then is marked as a
// loss.
constexpr int kMaxFlight = 300;  // frames

// What the bus says about the throw under way.
struct Outcome : engine::Component {
  bool stuck = false, lost = false, watch = false;
  void Thrusted(engine::Vector3, bool) { stuck = true; }
  void Target(int&) { stuck = true; }
  void Over(engine::Collider* col) {
    lost = true;
    // Compares addresses, not contents: only a game over raised with the shared empty collider
    // counts as the watch.
    watch = col == &engine::Collider::Empty();
  }
};

}  // namespace

WeaponSweep::WeaponSweep() {
  engine::Statics::ResetAll();
  // A returning player past the onboarding, so the scene goes straight into play.
  profile_ = (std::filesystem::temp_directory_path() / ("weaponsweep-" + std::to_string(::getpid()) + ".sqlite")).string();
  engine::Preferences& prefs = engine::Preferences::Main();
  prefs.Open(profile_);
  prefs.SetString("save1", R"({"coins": 100, "swipeTutor": true, "gameVisit": 3})");
  prefs.SetString("save7", R"({"policyAgree": true})");
  prefs.SetString("save12", "{\"firstDateState\": " + std::to_string(GameManager::kFinishedState) + "}");
  // The day's prize taken, so play starts at once and not on the daily prize calendar.
  const engine::Json taken = {{"dailyPrizeLastDay", {{"value", JsonDateTime(engine::Clock::Main().UtcNow()).value}}}};
  prefs.SetString("save5", taken.dump());
  prefs.Save();
  world_.AddSystem<engine::Input>();
  scene::RegisterScenes(world_);
  world_.LoadScene(SceneLoader::kMainScene);
  Frames(5);
}

WeaponSweep::~WeaponSweep() {
  engine::Statics::ResetAll();
  engine::Preferences::Main().Close();
  std::error_code ignored;
  // SQLite can leave the two suffixed files beside the database. The error code overload keeps a
  // missing file from throwing inside the destructor.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(profile_ + suffix, ignored);
}

void WeaponSweep::Frames(int n) {
  for (int i = 0; i < n; ++i) world_.Step(kFrame);
}

SweepResult WeaponSweep::Sweep(int index) {
  return Sweep(index, std::vector<float>(std::begin(kDx), std::end(kDx)), std::vector<float>(std::begin(kDy), std::end(kDy)));
}

SweepResult WeaponSweep::Sweep(int index, const std::vector<float>& dxs, const std::vector<float>& dys) {
  SweepResult r;
  r.index = index;
  GamePlayModule* play = ServiceProvider::GameManager()->gamePlayModule.Get();
  play->ChangeWeapon(index, CoinsRatio::None, Weight::None);
  Frames(2);
  KnifeControl* knife = play->GetCurrentKnifeControl();
  engine::GameObject* spawn = world_.Find("Platform0");
  // Leaves before any handler is added, with zero throws, so StickRate gives 0.
  if (!knife || !spawn) return r;
  r.name = knife->GetGameObject().name;
  auto* outcome = world_.CreateGameObject("SweepOutcome")->AddComponent<Outcome>();
  EventManager::onKnifeThrusted.Add(outcome, &Outcome::Thrusted);
  EventManager::onKnifeTarget.Add(outcome, &Outcome::Target);
  EventManager::onGameOver.Add(outcome, &Outcome::Over);
  for (float dx : dxs)
    for (float dy : dys) {
      Frames(40);
      knife->SpawnAtPlatform(&spawn->GetTransform(), 0);
      EventManager::Restart();
      Frames(3);
      // Cleared only after the waiting and restart frames, so events from the previous flight or
      // the respawn are not credited to this throw.
      outcome->stuck = outcome->lost = outcome->watch = false;
      auto t = SwipeForce::FromSwipe({dx, dy, 0}, knife->swipeForceDeadZone, knife->distanceRatio, knife->forceRatio);
      ++r.throws;
      // A swipe that gives no force still counts as a throw, which keeps the grid at one mark per
      // point.
      if (!t) {
        r.grid += '.';
        continue;
      }
      knife->ThrowKnife(t->force, t->direction, t->distance);
      double turned = 0;
      for (int f = 0; f < kMaxFlight && !outcome->stuck && !outcome->lost; ++f) {
        Frames(1);
        // Signed sum, so spin in opposite directions cancels. A steady 2π radians a second for 59
        // frames adds up to one turn.
        turned += knife->thisRig->AngularVelocity().z * kFrame;
      }
      const double turns = std::fabs(turned) / (2 * M_PI);
      if (outcome->stuck) {
        ++r.sticks;
        // 1.5 turns counts as one and 1.6 as two; a stick at 0.4 or 2.7 raises only the stick
        // count.
        r.oneTurn += turns > 0.5 && turns <= 1.5;
        r.twoTurns += turns > 1.5 && turns <= 2.5;
      }
      r.watchEnded += outcome->watch;
      r.grid += outcome->stuck ? (turns > 1.5 ? '2' : 'x') : outcome->watch ? 'w' : '.';
    }
  // The events are static and outlive this call, so the handlers go before the object they point
  // to is destroyed.
  EventManager::onKnifeThrusted.Remove(outcome, &Outcome::Thrusted);
  EventManager::onKnifeTarget.Remove(outcome, &Outcome::Target);
  EventManager::onGameOver.Remove(outcome, &Outcome::Over);
  world_.Destroy(&outcome->GetGameObject());
  return r;
}

}  // namespace thunk::tools
