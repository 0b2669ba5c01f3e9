#pragma once
// The attribution events. No attribution service is connected yet: each operation notes
// the event it would send, and the advertising identifier is never reported.
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class AnalyticsManager : public engine::Component, public Singleton<AnalyticsManager> {
 public:
  void TrackUserStatusAttribution() { ++userStatusEvents; }
  void TrackModeChangedAttribution(int modeIndex, int maxStage, int currentStage) {
    lastModeChanged = {modeIndex, maxStage, currentStage};
    ++modeChangedEvents;
  }
  void TrackSessionEndAttribution(int realSessionTime) {
    lastSessionEnd = realSessionTime;
    ++sessionEndEvents;
  }
  // Asks the service for the advertising identifier; the answer comes through onAnswer.
  void RequestAdvertisingId(std::function<void(const std::string&)> onAnswer) {
    ++advertisingIdRequests;
    (void)onAnswer;
  }

  struct ModeChanged {
    int modeIndex = 0, maxStage = 0, currentStage = 0;
  };
  int userStatusEvents = 0;
  ModeChanged lastModeChanged;
  int modeChangedEvents = 0;
  int lastSessionEnd = 0;
  int sessionEndEvents = 0;
  int advertisingIdRequests = 0;
};

}  // namespace thunk
