#pragma once
// Cross-promotion of sibling apps.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class CrossPromoControl : public engine::Component, public Singleton<CrossPromoControl> {
 public:
  // Puts the promoted weapon into the shop when due; nothing is promoted until it is in.
  virtual void CheckNeedSetPromoKnife() {}
};

}  // namespace thunk
