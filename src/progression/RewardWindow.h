#pragma once
// The gift window. Until the window is built it keeps the prize it was opened with and the
// close action; Close() stands for the player closing it.
#include <functional>
#include <optional>

#include "engine/object/Component.h"
#include "progression/PrizeParams.h"

namespace thunk {

class RewardWindow : public engine::Component {
 public:
  // Opens the window for the prize; onClose runs once the window has closed.
  void ButtonCollectGift(PrizeParams prize, std::function<void()> onClose);
  // The window closes; runs the close action once.
  void Close();

  std::optional<PrizeParams> openPrize;  // set while the window is open

 private:
  std::function<void()> onClose_;
};

}  // namespace thunk
