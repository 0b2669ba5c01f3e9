#pragma once
// The share device of tests: keeps every item; the sheet opens unless opens is off.
#include <vector>

#include "platform/ShareDevice.h"

namespace thunk::platform {

class RecordingShareDevice final : public ShareDevice {
 public:
  bool Share(const ShareItem& item) override {
    shared.push_back(item);
    return opens;
  }

  std::vector<ShareItem> shared;
  bool opens = true;
};

}  // namespace thunk::platform
