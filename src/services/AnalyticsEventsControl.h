#pragma once
// The analytics events, one operation per event. No analytics service is connected yet:
// each operation notes the event it would send, and the skill check logs it.
#include <array>
#include <string>

#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class AnalyticsEventsControl : public engine::Component, public Singleton<AnalyticsEventsControl> {
 public:
  void ArcadeModeThrowKnife() { Note("ArcadeModeThrowKnife"); }
  void ComboModeThrowKnife() { Note("ComboModeThrowKnife"); }
  void ClimbModeThrowKnife() { Note("ClimbModeThrowKnife"); }
  void TargetModeThrowKnife() { Note("TargetModeThrowKnife"); }
  void RaceModeThrowKnife() { Note("RaceModeThrowKnife"); }
  void FightModeThrowKnife() { Note("FightModeThrowKnife"); }
  void BoomModeThrowKnife() { Note("BoomModeThrowKnife"); }

  // The skill check over the seven modes' adaptive ratios, sent once per launch by the
  // adaptive difficulty; nothing when no ratio is above 0.01.
  void ComplexityEvent();
  // Meditation, Endless, Trees, Target, Race, Fight, Boom.
  using ModeRatios = std::array<float, 7>;
  // "SkillCheckLow" (mean below 0.35), "SkillCheckMedium" (0.35 to 0.65) or "SkillCheckHigh"
  // over the ratios above 0.01; empty when there are none.
  static std::string SkillCheckName(const ModeRatios& ratios);

  std::string lastEvent;
  int events = 0;

 private:
  void Note(const char* name) {
    lastEvent = name;
    ++events;
  }
};

}  // namespace thunk
