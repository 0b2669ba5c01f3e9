#pragma once
// The achievement counters.
#include "core/Singleton.h"
#include "engine/scene/Component.h"

namespace thunk {

class AchivmentsControl : public engine::Component, public Singleton<AchivmentsControl> {
 public:
};

}  // namespace thunk
