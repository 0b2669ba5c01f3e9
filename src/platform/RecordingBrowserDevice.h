#pragma once
// The browser device of tests: keeps every address opened; the installed apps are the
// test's list.
#include <set>
#include <string>
#include <vector>

#include "platform/BrowserDevice.h"

namespace thunk::platform {

class RecordingBrowserDevice final : public BrowserDevice {
 public:
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  bool IsAppInstalled(const std::string& app) const override { return installed.count(app) > 0; }

  std::vector<std::string> opened;
  std::set<std::string> installed;
};

}  // namespace thunk::platform
