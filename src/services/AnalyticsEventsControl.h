#pragma once
// The analytics events, one operation per event.
#include "core/Singleton.h"
#include "engine/scene/Component.h"

namespace thunk {

class AnalyticsEventsControl : public engine::Component, public Singleton<AnalyticsEventsControl> {
 public:
};

}  // namespace thunk
