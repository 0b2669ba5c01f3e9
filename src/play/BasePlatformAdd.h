#pragma once
// Base of the platform add-ons: small behaviours on a platform or a decoration that react
// to landings and are put back to their first state when a generator reuses their object.
#include "engine/object/Component.h"

namespace thunk {

class BasePlatformAdd : public engine::Component {
 public:
  virtual void ResetAdd() = 0;
};

}  // namespace thunk
