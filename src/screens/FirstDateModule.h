#pragma once
// The first-session onboarding.
#include "engine/scene/Component.h"

namespace thunk {

class FirstDateModule : public engine::Component {
 public:
};

}  // namespace thunk
