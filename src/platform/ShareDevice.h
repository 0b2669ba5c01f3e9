#pragma once
// The native share sheet: a subject, a text, an optional image file and a link. The null
// device has no sheet and shares nothing.
#include <string>

namespace thunk::platform {

struct ShareItem {
  std::string subject;
  std::string text;
  std::string imagePath;  // empty: text only
  std::string url;
};

struct ShareResult {
  bool shared = false;
  std::string file;   // where the image was put, when the device keeps a copy
  std::string error;  // why nothing was shared
};

class ShareDevice {
 public:
  virtual ~ShareDevice() = default;
  virtual ShareResult Share(const ShareItem& item) = 0;
};

class NullShareDevice final : public ShareDevice {
 public:
  ShareResult Share(const ShareItem&) override { return {.shared = false, .error = "no share sheet"}; }
};

}  // namespace thunk::platform
