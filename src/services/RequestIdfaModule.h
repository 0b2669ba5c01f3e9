#pragma once
// The tracking-permission request.
#include "engine/object/Component.h"

namespace thunk {

class RequestIdfaModule : public engine::Component {
 public:
  // Decides whether to ask for tracking permission; it asks nothing at start-up.
  virtual void CheckNeedRequestIdfa() {}
  // The explanation pop-up's close and grant buttons.
  virtual void IdfaClose() {}
  virtual void IdfaGrant() {}
  // Hands the system's tracking-permission request to the attribution service.
  virtual void RequestTrackingAuthorization();
};

}  // namespace thunk
