/*
 * Appends one "social" entry named ActivateApp, with an empty array, per activation.
 */
#include "platform/LoggingSocialDevice.h"

#include "engine/json/Json.h"
#include "platform/EventLog.h"

namespace thunk::platform {

void LoggingSocialDevice::ActivateApp() { log_.Append("social", "name", "ActivateApp", engine::Json::array()); }

}  // namespace thunk::platform
