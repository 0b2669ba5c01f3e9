#pragma once
// The native share sheet: a text, an optional image file and a link. The null device has
// no sheet and shares nothing.
#include <string>

namespace thunk::platform {

struct ShareItem {
  std::string text;
  std::string imagePath;  // empty: text only
  std::string url;
};

class ShareDevice {
 public:
  virtual ~ShareDevice() = default;
  // False when no sheet could be opened.
  virtual bool Share(const ShareItem& item) = 0;
};

class NullShareDevice final : public ShareDevice {
 public:
  bool Share(const ShareItem&) override { return false; }
};

}  // namespace thunk::platform
