/*
 * Schedules a reminder, with an empty title, on the notification device of the platform belonging
 * to this component's world.
 */
#include "platform/Platform.h"
#include "services/PushNotificationManager.h"

namespace thunk {

void PushNotificationManager::GachaShedule(double seconds, const std::string& text) {
  platform::Platform::Of(GetWorld()).LocalNotifications().Schedule({.title = "", .text = text, .delaySeconds = seconds});
}

}  // namespace thunk
