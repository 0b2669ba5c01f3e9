#pragma once
// The achievement screen and its rewards.
#include "engine/scene/Component.h"

namespace thunk {

class AchivmentsManager : public engine::Component {
 public:
};

}  // namespace thunk
