/*
 * Copies the cloud save's tuning onto whichever of the three components were passed: a null one is
 * skipped, and a key absent from the tuning leaves the component's present value as it is.
 */
#include "scene/CloudBuilder.h"

#include "services/CloudSaveService.h"
#include "services/CloudSaveWrapper.h"
#include "services/CloudStorageControl.h"

namespace thunk::scene {

void ConfigureCloud(const engine::Json& tuning, CloudSaveService* service, CloudSaveWrapper* wrapper,
                    CloudStorageControl* storage) {
  if (service) service->requestTimeoutMs = tuning.value("requestTimeoutMs", service->requestTimeoutMs);
  if (wrapper) {
    wrapper->achievementCount = tuning.value("achievementCount", wrapper->achievementCount);
    wrapper->patchGoldCap = tuning.value("patchGoldCap", wrapper->patchGoldCap);
  }
  if (storage) storage->storageLocation = tuning.value("storageLocation", storage->storageLocation);
}

}  // namespace thunk::scene
