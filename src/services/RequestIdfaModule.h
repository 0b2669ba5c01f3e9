#pragma once
// The tracking-permission request.
#include "engine/object/Component.h"

namespace thunk {

class RequestIdfaModule : public engine::Component {
 public:
  // Decides whether to ask for tracking permission; it asks nothing at start-up.
  virtual void CheckNeedRequestIdfa() {}
};

}  // namespace thunk
