/*
 * Keeps the per-mode difficulty pairs and turns them into a ratio. The mode's row names the two
 * fields of the player's record, Pair resolves them to pointers, and both the reading side (Ratio)
 * and the writing side (Apply) go through it. Without a record or a pair, reads give 0 and moves
 * do nothing.
 */
#include "play/ComplexityModule.h"

#include <algorithm>
#include <cmath>

#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"
#include "engine/math/Mathf.h"
#include "play/ModeTable.h"
#include "services/AnalyticsEventsControl.h"

namespace thunk {

void ComplexityModule::Awake() { gameManager = ServiceProvider::GameManager(); }

void ComplexityModule::Start() { StartTask(SkillReport()); }

engine::Task ComplexityModule::SkillReport() {
  co_await engine::WaitForSeconds(kSkillReportDelay);
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->ComplexityEvent();
}

PlayerComplexity* ComplexityModule::Record() const {
  if (!gameManager || !gameManager->pdCollector) return nullptr;
  return &gameManager->pdCollector->playerComplexity;
}

// The pointers lead into the record itself, so writing through them changes the player's data.
// Callers test only `sticks`, so a row must name both fields or neither.
void ComplexityModule::Pair(PlayerComplexity& r, GameMode mode, float*& sticks, float*& notSticks) {
  const ModeRow& row = ModeRowOf(mode);
  sticks = row.complexitySticks ? &(r.*row.complexitySticks) : nullptr;
  notSticks = row.complexityNotSticks ? &(r.*row.complexityNotSticks) : nullptr;
}

float ComplexityModule::Ratio(float sticks, float notSticks) {
  // NaN fails every ordered comparison, so it would slip past the zero test below and come out of
  // the division.
  if (std::isnan(sticks) || std::isnan(notSticks)) return 0;
  // Bounds in the scene may let the miss value reach 0; an unbounded ratio judges like 1.
  if (notSticks <= 0) return sticks > 0 ? 1.0f : 0.0f;
  return sticks / notSticks;
}

float ComplexityModule::GetModeComplexityRatio(GameMode mode) const {
  PlayerComplexity* record = Record();
  if (!record) return 0;
  float* sticks;
  float* notSticks;
  Pair(*record, mode, sticks, notSticks);
  return sticks ? Ratio(*sticks, *notSticks) : 0.0f;
}

float ComplexityModule::GetComplexityRatio() const {
  return gameManager ? GetModeComplexityRatio(gameManager->GetGeneratorMode()) : 0.0f;
}

void ComplexityModule::Apply(PlayerComplexity& record, GameMode mode, bool stick, int minSticks, int maxSticks) {
  float* sticks;
  float* notSticks;
  Pair(record, mode, sticks, notSticks);
  if (!sticks) return;
  // Sorted, because a clamp needs its lower bound first even if the scene has them swapped.
  const float lo = static_cast<float>(std::min(minSticks, maxSticks));
  const float hi = static_cast<float>(std::max(minSticks, maxSticks));
  // With bounds 0 to 100, a pair of 50 and 50 becomes 51 and 49 after a stick (ratio about 1.04),
  // or 49 and 51 after a miss (about 0.96).
  const float s = stick ? 1.0f : -1.0f;
  *sticks = engine::Mathf::Clamp(*sticks + s, lo, hi);
  *notSticks = engine::Mathf::Clamp(*notSticks - s, lo, hi);
  // These modes keep a whole miss value: the cast drops the fraction, so 12.7 becomes 12.
  if (ModeRowOf(mode).wholeNotSticks)
    *notSticks = static_cast<float>(std::clamp(static_cast<int>(*notSticks), 0, 255));
}

void ComplexityModule::SetComplexity(bool stick) {
  PlayerComplexity* record = Record();
  if (!record || !gameManager) return;
  Apply(*record, gameManager->GetGeneratorMode(), stick, minComplexitySticks, maxComplexitySticks);
}

}  // namespace thunk
