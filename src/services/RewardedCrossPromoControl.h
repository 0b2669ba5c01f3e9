#pragma once
// The rewarded cross-promotion of sibling apps.
#include "engine/object/Component.h"

namespace thunk {

class RewardedCrossPromoControl : public engine::Component {
 public:
};

}  // namespace thunk
