/*
 * Hands reminders to the platform's local notification device under a caller's id, and clears them
 * all when the component wakes. Nothing is kept here, so the device alone knows what is pending.
 */
#include "services/PushNotificationManager.h"

#include "platform/Platform.h"

namespace thunk {

void PushNotificationManager::Awake() { ClearGachaShedule(); }

void PushNotificationManager::GachaShedule(double seconds, const std::string& text, int32_t id) {
  platform::Platform::Current().LocalNotifications().Schedule({.id = id,
                                                               .delaySeconds = seconds,
                                                               .title = title,
                                                               .text = text,
                                                               .ticker = "",
                                                               .sound = false,
                                                               .vibrate = false,
                                                               .light = true,
                                                               .smallIconColor = {0.5f, 0.5f, 0.5f, 1},
                                                               .largeIcon = "app_icon"});
}

// Cancels every pending local notification whatever its id, so clearing the chest's reminder also
// drops the one for the video limit. A caller that still needs the other must schedule it again.
void PushNotificationManager::ClearGachaShedule() { platform::Platform::Current().LocalNotifications().CancelAll(); }

}  // namespace thunk
