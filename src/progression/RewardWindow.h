#pragma once
// The gift window. Until the window is drawn it keeps the prize it was opened with and the
// close action; Close() stands for the player taking the prize: coins go to the balance
// (without the club's multiplier), a weapon is opened and selected; then the close action
// runs, or without one the menu comes back (coins) or the weapons screen opens (weapon).
#include <functional>
#include <optional>

#include "engine/object/Component.h"
#include "progression/PrizeParams.h"

namespace thunk {

class RewardWindow : public engine::Component {
 public:
  // Opens the window for the prize; onClose runs once the window has closed.
  void ButtonCollectGift(PrizeParams prize, std::function<void()> onClose);
  // The prize is taken and the window closes; a second call does nothing.
  void Close();

  std::optional<PrizeParams> openPrize;  // set while the window is open

 private:
  std::function<void()> onClose_;
};

}  // namespace thunk
