#pragma once
// The analytics events, one operation per event. No analytics service is connected yet:
// each operation notes the event it would send.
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

  std::string lastEvent;
  int events = 0;

 private:
  void Note(const char* name) {
    lastEvent = name;
    ++events;
  }
};

}  // namespace thunk
