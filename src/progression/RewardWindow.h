#pragma once
// The gift window: a modal window over any screen that shows one prize and hands it over at
// the player's take. Prizes opened while one shows wait their turn; each hand-over saves, and
// each caller's action runs once, after its own prize was taken (for coins too). A weapon
// outside the catalogue is refused and logged; its action still runs.
#include <deque>
#include <functional>
#include <optional>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "progression/PrizeParams.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;
class GuiManager;
class ShopManager;

class RewardWindow : public engine::Component {
 public:
  void Awake() override;
  std::string TypeName() const override { return "RewardWindow"; }

  // Opens the window for the prize, or queues it behind the one showing.
  void ButtonCollectGift(PrizeParams prize, std::function<void()> action);
  // The take: acts once per prize.
  void ButtonGetGift();
  // Prizes still to show, the one showing included.
  size_t Pending() const { return queue_.size(); }

  std::optional<PrizeParams> openPrize;  // set while the window shows a prize
  engine::Ref<engine::GameObject> rewardWindowGo;
  engine::Ref<engine::Text> typeText, coinsAmountText;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GuiManager> guiManager;
  engine::Ref<ShopManager> shopManager;
  float flightTime = 1;  // the coins' way to the balance
  float closeDelay = 0.5f;

 private:
  struct Gift {
    PrizeParams prize;
    std::function<void()> action;
  };
  bool Valid(const PrizeParams& prize) const;
  void ShowFront();
  engine::Task HandOver();
  std::deque<Gift> queue_;
  bool alreadyGet_ = false;
};

}  // namespace thunk
