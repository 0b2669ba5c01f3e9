#pragma once
// The share device of tests: keeps every item; the sheet opens unless opens is off.
#include <vector>

#include "platform/ShareDevice.h"

namespace thunk::platform {

class RecordingShareDevice final : public ShareDevice {
 public:
  ShareResult Share(const ShareItem& item) override {
    shared.push_back(item);
    return opens ? ShareResult{.shared = true} : ShareResult{.shared = false, .error = "the sheet did not open"};
  }

  std::vector<ShareItem> shared;
  bool opens = true;
};

}  // namespace thunk::platform
