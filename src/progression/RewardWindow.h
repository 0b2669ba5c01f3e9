#pragma once
// The gift window: a modal window over any screen that shows one prize and hands it over at
// the player's take. Prizes opened while one shows wait their turn; each hand-over saves, and
// each caller's action runs once, after its own prize was taken (for coins too). A weapon
// outside the catalogue is refused and logged; its action still runs. A weapon shows on the
// turntable's picture; coins fly to the balance before they are credited. The salute loops
// while a prize shows, with the sound on.
#include <deque>
#include <functional>
#include <optional>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "progression/CoinFlight.h"
#include "progression/PrizeParams.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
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
  void OnDestroy() override;

  // Opens the window for the prize, or queues it behind the one showing.
  void ButtonCollectGift(PrizeParams prize, std::function<void()> action);
  // The take: acts once per prize.
  void ButtonGetGift();
  // Prizes still to show, the one showing included.
  size_t Pending() const { return queue_.size(); }

  std::optional<PrizeParams> openPrize;  // set while the window shows a prize
  engine::Ref<engine::GameObject> rewardWindowGo;
  engine::Ref<engine::Text> typeText, coinsAmountText;
  engine::Ref<engine::GameObject> particlesGo, weaponGo, coinsParticlesGo, coinsAmountGroup, bgLightGo;
  engine::AnimationCurve curve;
  engine::Ref<engine::RectTransform> coinsTarget;
  int coinsPerPrize = 24;  // coin particles of a prize
  std::optional<int> soundLinkSalut;
  engine::Ref<GameManager> gameManager;
  engine::Ref<GuiManager> guiManager;
  engine::Ref<ShopManager> shopManager;
  float flightTime = 1;  // the coins show before they fly
  float closeDelay = 0.5f;
  const CoinFlight& Flight() const { return flight_; }

 private:
  struct Gift {
    PrizeParams prize;
    std::function<void()> action;
  };
  bool Valid(const PrizeParams& prize) const;
  void ShowFront();
  engine::Task HandOver();
  void StopSalute();
  void ShowWeapon(int index);
  void HideWeapon();
  CoinFlight flight_;
  std::deque<Gift> queue_;
  bool alreadyGet_ = false;
  bool ownsPreview_ = false;
};

}  // namespace thunk
