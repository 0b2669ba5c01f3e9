#pragma once
// The system browser and the other apps: open an address, ask whether an app is installed.
// The null device opens nothing and knows of no other app.
#include <string>

namespace thunk::platform {

class BrowserDevice {
 public:
  virtual ~BrowserDevice() = default;
  // False when the address could not be opened.
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual bool IsAppInstalled(const std::string& app) const = 0;
};

class NullBrowserDevice final : public BrowserDevice {
 public:
  bool OpenUrl(const std::string&) override { return false; }
  bool IsAppInstalled(const std::string&) const override { return false; }
};

}  // namespace thunk::platform
