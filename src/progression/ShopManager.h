#pragma once
// The weapon shop: catalogue state, purchases, grants and prize picks.
#include "engine/scene/Component.h"

namespace thunk {

class ShopManager : public engine::Component {
 public:
};

}  // namespace thunk
