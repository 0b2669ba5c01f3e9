#pragma once
// The hosts' browser front: the window host opens addresses in the desktop's browser; the
// headless host opens nothing and logs it.
#include <string>

#include "platform/BrowserDevice.h"

namespace thunk::app {

class HostBrowser final : public platform::BrowserDevice {
 public:
  explicit HostBrowser(bool headless) : headless_(headless) {}
  bool OpenUrl(const std::string& url) override;
  // By the app's desktop entry in the XDG application folders.
  bool IsAppInstalled(const std::string& app) const override;

 private:
  bool headless_;
};

}  // namespace thunk::app
