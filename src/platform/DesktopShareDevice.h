#pragma once
// Sharing on the desktop: the image is copied into the user's pictures folder
// (XDG_PICTURES_DIR of user-dirs.dirs, else ~/Pictures) as "Thunk record YYYY-MM-DD
// HH-MM-SS.png" (local time; " (2)" and on when that name is taken) and the text with the
// link goes to the clipboard. A failed copy shares nothing.
#include <string>

#include "platform/ShareDevice.h"

namespace thunk::platform {

class DesktopShareDevice final : public ShareDevice {
 public:
  // `pictures`: a folder in place of the desktop's (the headless host keeps its own).
  explicit DesktopShareDevice(std::string pictures = "") : pictures_(std::move(pictures)) {}
  ShareResult Share(const ShareItem& item) override;

  // The pictures folder by the desktop's conventions.
  static std::string PicturesFolder();

 private:
  std::string pictures_;
};

}  // namespace thunk::platform
