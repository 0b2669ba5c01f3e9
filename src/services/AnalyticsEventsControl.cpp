#include "services/AnalyticsEventsControl.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "play/ComplexityModule.h"

namespace thunk {

std::string AnalyticsEventsControl::SkillCheckName(const ModeRatios& ratios) {
  float sum = 0;
  int counted = 0;
  for (float ratio : ratios) {
    if (!(ratio > 0.01f)) continue;
    sum += ratio;
    ++counted;
  }
  if (counted == 0) return "";
  const float mean = sum / static_cast<float>(counted);
  if (mean < 0.35f) return "SkillCheckLow";
  if (mean <= 0.65f) return "SkillCheckMedium";
  return "SkillCheckHigh";
}

void AnalyticsEventsControl::ComplexityEvent() {
  GameManager* gameManager = ServiceProvider::GameManager();
  ComplexityModule* complexity = gameManager ? gameManager->complexityModule.Get() : nullptr;
  if (!complexity) return;
  const ModeRatios ratios{
      complexity->GetModeComplexityRatio(GameMode::Meditation), complexity->GetModeComplexityRatio(GameMode::Endless),
      complexity->GetModeComplexityRatio(GameMode::Trees),      complexity->GetModeComplexityRatio(GameMode::Target),
      complexity->GetModeComplexityRatio(GameMode::Race),       complexity->GetModeComplexityRatio(GameMode::Fight),
      complexity->GetModeComplexityRatio(GameMode::Boom)};
  const std::string name = SkillCheckName(ratios);
  if (name.empty()) return;
  // No analytics service yet: the event it would send goes to the log.
  engine::Log::Info("[AnalyticsEventsControl] " + name);
}

}  // namespace thunk
