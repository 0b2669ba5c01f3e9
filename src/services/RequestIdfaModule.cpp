#include "services/RequestIdfaModule.h"

#include "platform/Platform.h"

namespace thunk {

void RequestIdfaModule::RequestTrackingAuthorization() {
  platform::Platform::Current().Attribution().RequestTrackingAuthorization();
}

}  // namespace thunk
