#pragma once
// The attribution events.
#include "core/Singleton.h"
#include "engine/scene/Component.h"

namespace thunk {

class AnalyticsManager : public engine::Component, public Singleton<AnalyticsManager> {
 public:
};

}  // namespace thunk
