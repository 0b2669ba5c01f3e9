#include "progression/RewardWindow.h"

namespace thunk {

void RewardWindow::ButtonCollectGift(PrizeParams prize, std::function<void()> onClose) {
  openPrize = prize;
  onClose_ = std::move(onClose);
}

void RewardWindow::Close() {
  if (!openPrize) return;
  openPrize.reset();
  auto action = std::move(onClose_);
  onClose_ = nullptr;
  if (action) action();
}

}  // namespace thunk
