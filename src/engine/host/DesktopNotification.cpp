/*
 * Connects to the notification service on the first successful call and keeps that connection for
 * later ones, then creates a notification, shows it and releases it before returning.
 */
#include "engine/host/DesktopNotification.h"

#include <libnotify/notify.h>

namespace engine {

bool ShowDesktopNotification(const std::string& title, const std::string& text, const std::string& iconPath,
                             std::string& error) {
  if (!notify_is_initted() && !notify_init("Thunk")) {
    error = "the notification service cannot be reached";
    return false;
  }
  NotifyNotification* note =
      notify_notification_new(title.c_str(), text.c_str(), iconPath.empty() ? nullptr : iconPath.c_str());
  GError* failure = nullptr;
  const bool shown = notify_notification_show(note, &failure);
  // The message belongs to the GError, so it is copied into error before g_error_free. A fixed
  // text stands in when there is none.
  if (!shown) error = failure && failure->message ? failure->message : "the notification service refused it";
  if (failure) g_error_free(failure);
  g_object_unref(G_OBJECT(note));
  return shown;
}

}  // namespace engine
