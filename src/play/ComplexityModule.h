#pragma once
// Adaptive difficulty: each mode keeps a stick value and a miss value in the saved
// PlayerComplexity record; their ratio blends every landing window between its lose form
// (0) and its normal form (1 or more). It moves the pairs in place and never saves.
// 3 s after its start it has the player's overall skill reported to analytics.
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "core/types/GameMode.h"

namespace thunk {

class GameManager;
struct PlayerComplexity;

class ComplexityModule : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  // Stick value / miss value of the mode; 0 for EndlessMultiPlayer and None. A miss value of
  // 0 gives 1 when the stick value is above 0 (a ratio that high judges like 1) and 0
  // otherwise, never infinity or NaN.
  float GetModeComplexityRatio(GameMode mode) const;
  // The ratio of the current mode.
  float GetComplexityRatio() const;
  // A stick (true) or a lost throw (false) in the current mode: stick value +1 / -1 and miss
  // value -1 / +1, each clamped to the bounds. Nothing in EndlessMultiPlayer or None.
  void SetComplexity(bool stick);

  // The pair of one mode, or nulls for a mode without one.
  static void Pair(PlayerComplexity& record, GameMode mode, float*& sticks, float*& notSticks);
  static float Ratio(float sticks, float notSticks);
  // The same move on a record, for the given mode and bounds.
  static void Apply(PlayerComplexity& record, GameMode mode, bool stick, int minSticks, int maxSticks);

  // Bounds of every counter, set in the scene (whole numbers within 0 to 255).
  int minComplexitySticks = 0;
  int maxComplexitySticks = 100;

  GameManager* gameManager = nullptr;

  static constexpr double kSkillReportDelay = 3;

 private:
  PlayerComplexity* Record() const;
  engine::Task SkillReport();
};

}  // namespace thunk
