#include "BotRecorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/hub/ServiceProvider.h"
#include "core/hub/SceneLoader.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "modes/fight/FightGeneration.h"
#include "play/LandingWindow.h"
#include "play/PlatformControl.h"
#include "play/SoundController.h"
#include "play/bots/BotControl.h"
#include "play/bots/BotsManager.h"
#include "scene/Scenes.h"

namespace thunk::tools {

namespace {

constexpr double kRates[] = {1.0 / 30.0, 1.0 / 59.0, 1.0 / 120.0};
constexpr double kPlayRate = 1.0 / 59.0;
constexpr float kStep = 0.5f;      // the neighbours' distance and the search grid
constexpr int kMaxWalk = 12;       // grid steps searched each way from a sticking swipe
constexpr double kMaxFlight = 4;   // seconds before a throw counts as stalled
constexpr double kSettle = 0.6;
constexpr double kBeforeThrow = 0.1;    // seconds a stuck bot is left before its pose is taken

// Lags long enough that the manager never throws on its own while the recorder works.
class NoThrowDraws : public BotsManager::Draws {
 public:
  int Range(int a, int) override { return a; }
  float Range(float, float) override { return 1000; }
};
NoThrowDraws noThrowDraws;

float Wrap180(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

float& Axis(SwipeValues& s, int axis) { return axis == 0 ? s.distance : axis == 1 ? s.force.x : s.force.y; }

}  // namespace

BotRecorder::BotRecorder(const std::string& dataRoot) {
  engine::Statics::ResetAll();
  if (!dataRoot.empty()) engine::Resources::SetDataRoot(dataRoot);
  world_.AddSystem<engine::Input>();
  scene::RegisterScenes(world_);
  world_.LoadScene(SceneLoader::kMainScene);
  for (int i = 0; i < 3; ++i) world_.Step(kPlayRate);
  fight_ = ServiceProvider::FightGeneration();
  bots_ = ServiceProvider::BotsManager();
  if (bots_) bots_->draws = &noThrowDraws;
}

BotRecorder::~BotRecorder() { engine::Statics::ResetAll(); }

int BotRecorder::levelCount() const { return fight_ ? static_cast<int>(fight_->levels.size()) : 0; }

void BotRecorder::Fail(int level, int b, const std::string& why) {
  error_ = "level " + std::to_string(level) + " platform " + std::to_string(b) + ": " + why;
}

BotRecorder::Target BotRecorder::TargetOf(int b) const {
  Target t;
  const FightGeneration::FightLevel* l = fight_->CurrentLevel();
  engine::Transform* container = l->level->GetTransform().GetChild(0);
  const int n = container->ChildCount();
  t.from = container->GetChild(b);
  t.collider = b + 1 < n ? container->GetChild(b + 1)->GetGameObject().GetComponent<engine::Collider>()
                         : l->finalObjectCollider.Get();
  t.to = t.collider ? &t.collider->GetTransform() : nullptr;
  auto angle = [](engine::Transform* tr) {
    PlatformControl* p = tr ? tr->GetGameObject().GetComponent<PlatformControl>() : nullptr;
    return p ? p->baseAngle : 0.0f;
  };
  t.fromAngle = angle(t.from);
  t.toAngle = angle(t.to);
  return t;
}

BotRecorder::Outcome BotRecorder::Throw(int b, const SwipeValues& s, double dt, const std::optional<Pose>& from) {
  ++trials_;
  Outcome out;
  const Target target = TargetOf(b);
  const FightGeneration::FightLevel* l = fight_->CurrentLevel();
  bots_->ResetBot();
  bots_->SpawnBot(&l->startObject->GetTransform(), level_);
  BotControl* bot = bots_->curBotControl;
  if (!bot || !target.to) return out;
  bot->SpawnAtPlatform(target.from, -target.fromAngle);
  bots_->curPlatform = b;
  if (from) bot->GetTransform().SetPositionAndRotation(from->position, from->rotation);
  // Rest a few physics steps first, as the lag does in play, so the moves above are settled.
  for (double t = 0; t < kBeforeThrow; t += dt) world_.Step(dt);
  const int sticks = bots_->sticksCount, fails = bots_->failsCount;
  const engine::Vector3 fromEuler = bot->GetTransform().EulerAngles();
  const float topY = target.to->Position().y;
  bot->ThrowNow(s.force, s.direction, s.distance);
  engine::Vector3 prev = bot->GetTransform().Position();
  bool crossed = false;
  for (double t = 0; t < kMaxFlight; t += dt) {
    world_.Step(dt);
    ++out.steps;
    const engine::Vector3 p = bot->GetTransform().Position();
    if (!crossed && prev.y >= topY && p.y < topY && p.y < prev.y) {
      crossed = true;
      out.crossX = prev.x + (p.x - prev.x) * (prev.y - topY) / (prev.y - p.y);
    }
    prev = p;
    if (bots_->sticksCount != sticks || bots_->failsCount != fails) {
      out.contact = p;
      out.angle = Wrap180(LandingWindow::LandingAngle(bot->GetTransform().EulerAngles().z, target.toAngle));
      if (!crossed) out.crossX = p.x;
      out.stuck = bots_->sticksCount != sticks && bots_->lastThrustCollider.Get() == target.collider;
      break;
    }
  }
  if (std::getenv("BOTRECORDER_TRACE"))
    std::fprintf(stderr, "  b%d f(%.3f, %.3f) d %.3f dt %.4f%s: %s at (%.2f, %.2f) angle %.1f cross %.2f, %d steps, from %.1f %.1f %.1f\n", b,
                 s.force.x, s.force.y, s.distance, dt, from ? " posed" : "", out.stuck ? "stuck" : "missed",
                 out.contact.x, out.contact.y, out.angle, out.crossX, out.steps, fromEuler.x, fromEuler.y, fromEuler.z);
  if (out.stuck) {
    for (double t = 0; t < kSettle; t += dt) world_.Step(dt);
    out.rest = {bot->GetTransform().Position(), bot->GetTransform().Rotation()};
  }
  return out;
}

bool BotRecorder::Sticks(int b, const SwipeValues& s, double dt, const std::optional<Pose>& from) {
  return Throw(b, s, dt, from).stuck;
}

// The ballistic flight from the rest pose over a peak `peak` above the higher platform, with
// one turn; corrected by real throws until one sticks.
std::optional<SwipeValues> BotRecorder::Seed(int b, float peak) {
  const Target target = TargetOf(b);
  BotControl* bot = bots_->curBotControl;
  if (!bot || !bot->thisRig) return std::nullopt;
  const float g = std::max(0.1f, -engine::PhysicsWorld::Of(world_).Gravity().y);
  const engine::Vector3 from = target.from->Position(), to = target.to->Position();
  const float top = std::max(from.y, to.y) + peak;
  const float vy = std::sqrt(2 * g * (top - from.y));
  const float flight = vy / g + std::sqrt(2 * (top - to.y) / g);
  const float vx = (to.x - from.x) / flight;

  // Spin per unit of swipe length, from one probe step.
  bots_->ResetBot();
  bots_->SpawnBot(&fight_->CurrentLevel()->startObject->GetTransform(), level_);
  bot->SpawnAtPlatform(target.from, -target.fromAngle);
  world_.Step(kPlayRate);
  bot->ThrowNow({0, 0, 0}, -1, 10);
  world_.Step(0.02);
  const float perUnit = std::fabs(bot->thisRig->AngularVelocity().z) / 10;
  bots_->ResetBot();
  if (perUnit <= 0) return std::nullopt;

  // Clockwise from the rest angle to upright on the target, at least one whole turn.
  const float z0 = bot->addAngle - target.fromAngle, z1 = bot->addAngle - target.toAngle;
  float d = std::fmod(z0 - z1, 360.0f);
  if (d < 0) d += 360;
  const float turn = d < 180 ? d + 360 : d;
  const float omega = turn * 3.14159265f / 180 / flight;
  if (bot->maxAngularVelocity > 0 && omega > 0.9f * bot->maxAngularVelocity) return std::nullopt;

  SwipeValues s({vx, vy, 0}, -1, omega / perUnit);
  std::optional<SwipeValues> best;
  for (int i = 0; i < 12; ++i) {
    const Outcome o = Throw(b, s, kPlayRate);
    if (o.stuck) {
      best = s;
      if (Landed(b, o)) break;
    }
    s.force.x -= (o.crossX - to.x) / flight;
    if (std::fabs(o.contact.y - to.y) < 4) s.distance *= turn / std::max(turn - o.angle, 30.0f);
  }
  return best;
}

// Stuck near the middle of the target and near upright, so the next throw starts well.
bool BotRecorder::Landed(int b, const Outcome& o) const {
  const Target target = TargetOf(b);
  PlatformControl* platform = target.to->GetGameObject().GetComponent<PlatformControl>();
  const float half = platform ? platform->width / 2 : 3;
  return o.stuck && std::fabs(o.contact.x - target.to->Position().x) < 0.6f * half && std::fabs(o.angle) < 30;
}

// On the grid near s: force y in the middle of its run of sticking swipes, then the force x
// whose throws land nearest the middle of the target and the distance whose throws land
// nearest upright, both judged from the rest pose and from where the last recording left
// the bot, among swipes with sticking neighbours. So the poses a climb leaves the bot in do
// not drift from one platform to the next. The poses are those of 1/59 s frames, or of
// every frame rate with allPoses.
SwipeValues BotRecorder::Centre(int b, SwipeValues s, const std::vector<Pose>& previous, bool allPoses) {
  SwipeValues q = s;
  q.force = {std::round(s.force.x / kStep) * kStep, std::round(s.force.y / kStep) * kStep, 0};
  q.distance = std::round(s.distance / kStep) * kStep;
  if (Sticks(b, q, kPlayRate)) s = q;
  auto at = [&](int axis, int k) {
    SwipeValues t = s;
    Axis(t, axis) += static_cast<float>(k) * kStep;
    return t;
  };
  {
    int lo = 0, hi = 0;
    while (lo < kMaxWalk && Sticks(b, at(2, -(lo + 1)), kPlayRate)) ++lo;
    while (hi < kMaxWalk && Sticks(b, at(2, hi + 1), kPlayRate)) ++hi;
    Axis(s, 2) += static_cast<float>((hi - lo) / 2) * kStep;
  }
  const float targetX = TargetOf(b).to->Position().x;
  for (int axis : {1, 0}) {
    auto miss = [&](const Outcome& o) { return axis == 1 ? std::fabs(o.contact.x - targetX) : std::fabs(o.angle); };
    // The worse landing of a swipe; nothing when it misses from the rest pose.
    auto worst = [&](int k) -> std::optional<float> {
      const Outcome o = Throw(b, at(axis, k), kPlayRate);
      if (!o.stuck) return std::nullopt;
      float w = miss(o);
      for (size_t i = 0; i < previous.size(); ++i) {
        if (!allPoses && i != 1) continue;
        const Outcome posed = Throw(b, at(axis, k), kPlayRate, previous[i]);
        w = posed.stuck ? std::max(w, miss(posed)) : 1e6f;
      }
      return w;
    };
    std::vector<std::pair<int, float>> run;
    for (int k = 0; k > -kMaxWalk; --k) {
      auto w = worst(k);
      if (!w) break;
      run.insert(run.begin(), {k, *w});
    }
    for (int k = 1; k < kMaxWalk; ++k) {
      auto w = worst(k);
      if (!w) break;
      run.push_back({k, *w});
    }
    int bestK = 0;
    float best = 1e9f;
    for (size_t i = 1; i + 1 < run.size(); ++i)
      if (run[i].second < best) {
        best = run[i].second;
        bestK = run[i].first;
      }
    s = at(axis, bestK);
  }
  return s;
}

std::optional<std::vector<BotRecorder::Pose>> BotRecorder::Robust(int b, const SwipeValues& s,
                                                                   const std::vector<Pose>& previous) {
  for (int axis = 0; axis < 3; ++axis)
    for (float k : {-kStep, kStep}) {
      SwipeValues t = s;
      Axis(t, axis) += k;
      if (!Sticks(b, t, kPlayRate)) return std::nullopt;
    }
  // Where it lands from each pose at each frame rate must be a good start for the next throw;
  // the poses it leaves at each rate (from the previous ones at that rate) are returned.
  std::vector<Pose> next;
  for (size_t r = 0; r < std::size(kRates); ++r) {
    const Outcome fromRest = Throw(b, s, kRates[r]);
    if (!Landed(b, fromRest)) return std::nullopt;
    Pose kept = fromRest.rest;
    for (size_t p = 0; p < previous.size(); ++p) {
      const Outcome o = Throw(b, s, kRates[r], previous[p]);
      if (!Landed(b, o)) return std::nullopt;
      if (p == r) kept = o.rest;
    }
    next.push_back(kept);
  }
  return next;
}

std::optional<std::vector<SwipeValues>> BotRecorder::RecordLevel(int level) {
  level_ = level;
  if (level < 0 || level >= levelCount()) {
    Fail(level, 0, "no such level");
    return std::nullopt;
  }
  fight_->ResetGenerator();
  fight_->SetCurlevel(level);
  fight_->GenerateStart();
  // The round counts as settled, so the bot's sticks in the goal open no result window.
  fight_->havedResult = true;
  world_.Step(kPlayRate);
  if (fight_->Curlevel() != level || !bots_->curBotControl) {
    Fail(level, 0, "the level has no bot weapon");
    return std::nullopt;
  }
  // A throw from every platform but the goal, the container's last child.
  const int n = fight_->CurrentLevel()->level->GetTransform().GetChild(0)->ChildCount() - 1;
  std::vector<SwipeValues> swipes;
  std::vector<Pose> previous;  // where the last recording left the bot, at each frame rate
  for (int b = 0; b < n; ++b) {
    const Target target = TargetOf(b);
    if (!target.to || target.to->Position().x <= target.from->Position().x) {
      Fail(level, b, "the next platform is not further right, so a stick there is never new");
      return std::nullopt;
    }
    std::optional<SwipeValues> kept;
    std::optional<std::vector<Pose>> next;
    for (float peak : {6.0f, 9.0f, 4.0f, 13.0f}) {
      std::optional<SwipeValues> seed = Seed(b, peak);
      if (!seed) continue;
      for (int attempt = 0; attempt < 3 && !kept; ++attempt) {
        const SwipeValues c = attempt < 2 ? Centre(b, *seed, previous, attempt == 1) : *seed;
        next = Robust(b, c, previous);
        if (next) kept = c;
      }
      if (kept) break;
    }
    if (!kept) {
      Fail(level, b, "no throw sticks on the next platform robustly");
      return std::nullopt;
    }
    previous = std::move(*next);
    swipes.push_back(*kept);
  }
  bots_->ResetBot();
  return swipes;
}

std::optional<BotsData> BotRecorder::RecordAll(const Report& report) {
  auto bots = engine::Resources::LoadJson("BotsData/Bots");
  const engine::Json list = bots && bots->is_object() ? bots->value("bots", engine::Json::array()) : engine::Json::array();
  BotsData data;
  for (int level = 0; level < levelCount(); ++level) {
    const auto start = std::chrono::steady_clock::now();
    const long before = trials_;
    auto swipes = RecordLevel(level);
    if (!swipes) return std::nullopt;
    if (report)
      report(level, swipes->size(), trials_ - before,
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    BotData entry;
    entry.swipeValues = std::move(*swipes);
    const engine::Json bot = level < static_cast<int>(list.size()) ? list[static_cast<size_t>(level)] : engine::Json();
    if (bot.is_object()) {
      auto weapon = engine::Resources::LoadJson("Weapons/" + bot.value("weapon", std::string()));
      const int index = weapon && weapon->is_object() ? weapon->value("index", 0) : 0;
      entry.sound = SoundController::FamilyOfWeapon(index + 1);
      entry.haveKnivesActions = bot.value("haveKnivesActions", false);
    }
    data.botsData.push_back(std::move(entry));
  }
  return data;
}

}  // namespace thunk::tools
