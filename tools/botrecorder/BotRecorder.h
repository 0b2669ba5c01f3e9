#pragma once
// Finds the opponent's recorded throws. For each Fight level and each platform b of its
// container it searches, with real throws of the real BotControl in the headless main
// scene, a swipe that sticks on platform b + 1 (the goal from the last): seeded from the
// ballistic flight, corrected by where and at what angle the throw came down, then moved to
// the middle of the run of sticking swipes along each of distance, force x and force y.
// A swipe is kept only when it sticks from the rest pose on b with its neighbours (force
// +-0.5 in x and y, distance +-0.5), and at frames of 1/30, 1/59 and 1/120 s from the rest
// pose and from the poses the previous recording leaves the bot in.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/World.h"
#include "play/SwipeValues.h"
#include "play/bots/BotsData.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace thunk {
class BotControl;
class BotsManager;
class FightGeneration;
}  // namespace thunk

namespace thunk::tools {

class BotRecorder {
 public:
  // One throw's end.
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  struct Outcome {
    bool stuck = false;          // on the target
    engine::Vector3 contact;     // where the weapon was when it first stuck or was lost
    float angle = 0;             // its landing angle there, -180 to 180 about upright
    float crossX = 0;            // x where it came down through the target's top, or contact x
    Pose rest;                   // the pose it was left in, 0.6 s after a stick
    int steps = 0;
  };

  // Builds the main scene below dataRoot (the checkout's data when empty).
  explicit BotRecorder(const std::string& dataRoot);
  ~BotRecorder();

  // Every level, reporting each level's platforms, throws and seconds; on failure error()
  // names the level and platform.
  using Report = std::function<void(int level, size_t platforms, long throws, double seconds)>;
  std::optional<BotsData> RecordAll(const Report& report = {});
  // One level's swipes.
  std::optional<std::vector<SwipeValues>> RecordLevel(int level);
  const std::string& error() const { return error_; }
  int levelCount() const;
  // Throws run so far.
  long trials() const { return trials_; }

  // One throw of s from platform b of the current level at frames of dt, from the rest pose
  // on b, or from `from` when given.
  Outcome Throw(int b, const SwipeValues& s, double dt, const std::optional<Pose>& from = std::nullopt);

 private:
  struct Target {
    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;
    engine::Collider* collider = nullptr;
    float fromAngle = 0, toAngle = 0;
  };
  Target TargetOf(int b) const;
  bool Sticks(int b, const SwipeValues& s, double dt, const std::optional<Pose>& from = std::nullopt);
  std::optional<SwipeValues> Seed(int b, float peak);
  SwipeValues Centre(int b, SwipeValues s, const std::vector<Pose>& previous, bool allPoses);
  std::optional<std::vector<Pose>> Robust(int b, const SwipeValues& s, const std::vector<Pose>& previous);
  bool Landed(int b, const Outcome& o) const;
  void Fail(int level, int b, const std::string& why);

  engine::World world_;
  FightGeneration* fight_ = nullptr;
  BotsManager* bots_ = nullptr;
  int level_ = 0;
  long trials_ = 0;
  std::string error_;
};

}  // namespace thunk::tools
