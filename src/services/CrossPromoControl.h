#pragma once
// Cross-promotion of sibling apps.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class CrossPromoControl : public engine::Component, public Singleton<CrossPromoControl> {
 public:
};

}  // namespace thunk
