#pragma once
// One notification shown now through the desktop's notification service (freedesktop, by
// libnotify).
#include <string>

namespace engine {

// False with the reason when the service cannot be reached or refuses it.
bool ShowDesktopNotification(const std::string& title, const std::string& text, const std::string& iconPath,
                             std::string& error);

}  // namespace engine
