#pragma once
// The cloud save's scene settings: the client's request time-out, the wrapper's achievement
// count and patch cap, the storage copy's folder.
#include "engine/json/Json.h"

namespace thunk {
class CloudSaveService;
class CloudSaveWrapper;
class CloudStorageControl;
}  // namespace thunk

namespace thunk::scene {

void ConfigureCloud(const engine::Json& tuning, CloudSaveService* service, CloudSaveWrapper* wrapper,
                    CloudStorageControl* storage);

}  // namespace thunk::scene
