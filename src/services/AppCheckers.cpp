/*
 * Asks the platform's browser device about an app id, answering false for an empty one.
 */
#include "services/AppCheckers.h"

#include "platform/Platform.h"

namespace thunk {

bool AndroidAppChecker::IsAppInstalled(const std::string& bundleId) {
  return !bundleId.empty() && platform::Platform::Current().Browser().IsAppInstalled(bundleId);
}

}  // namespace thunk
