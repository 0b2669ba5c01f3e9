#pragma once
// The premium daily reward.
#include "engine/scene/Component.h"

namespace thunk {

class PremiumRewardControl : public engine::Component {
 public:
};

}  // namespace thunk
