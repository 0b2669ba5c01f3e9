#pragma once
// The gift window.
#include "engine/scene/Component.h"

namespace thunk {

class RewardWindow : public engine::Component {
 public:
};

}  // namespace thunk
