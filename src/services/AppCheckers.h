#pragma once
// Whether another app is on this device. On the desktop an app is known by its desktop-entry
// id, looked up in the XDG application folders (the platform's browser device answers).
#include <string>

namespace thunk {

class AndroidAppChecker {
 public:
  static bool IsAppInstalled(const std::string& bundleId);
};

class IOSAppChecker {
 public:
  static bool IsAppInstalled(const std::string&) { return false; }
};

class IOSARKitChecker {
 public:
  static bool IsARKitSupported() { return false; }
};

}  // namespace thunk
