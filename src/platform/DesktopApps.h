#pragma once
// Which desktop applications are installed: an app counts as installed when its desktop
// entry "<id>.desktop" is in one of the XDG application folders ($XDG_DATA_HOME/applications,
// by default ~/.local/share/applications, then each of $XDG_DATA_DIRS, by default
// /usr/local/share:/usr/share).
#include <string>

namespace thunk::platform {

class DesktopApps {
 public:
  // False for an id that is empty or holds a path separator.
  static bool IsInstalled(const std::string& desktopId);
};

}  // namespace thunk::platform
