#pragma once
// The bank's paid offers: the coin packs, the weapon packs, the single weapons and the game
// manager's no-ads, starter pack, premium and club. Without a store that sells, their
// buttons are disabled and the bank says they are not sold in this build. With one, an offer
// opens the purchase window, marked as a test purchase that charges nothing; only its
// confirm books the purchase with the store and runs the offer's grant, then saves. Premium
// and the club offer their end while they are active.
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace thunk {

class GameManager;
class GoldenShopControl;
class GuiManager;
class ShopManager;

class BankOffers : public engine::Component {
 public:
  enum class Kind { Coins, WeaponsPack, Weapon, NoAds, StarterPack, Premium, Club };
  struct Offer {
    Kind kind;
    int value;  // the coins, the pack's number or the weapon's grant id
  };
  // Every offer in the bank's order.
  static const std::vector<Offer>& All();
  // The store's product id; premium and the club name their end while active.
  std::string Product(const Offer& offer) const;
  // The offer's name in the current language.
  std::string Name(const Offer& offer) const;

  void Awake() override;
  // Premium and the club start and end a frame or more after their confirm: their tiles follow.
  void Update() override;
  std::string TypeName() const override { return "BankOffers"; }

  // As the bank opens: the buttons follow the store, premium and the club their state.
  void Init();
  // An offer's button: opens the purchase window (nothing without a store that sells).
  void ButtonOffer(int index);
  // The purchase window's buttons.
  void ButtonConfirm();
  void ButtonCancel();
  bool Selling() const;
  int Pending() const { return pending_; }

  // One button and one label per offer of All(), in order.
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<engine::Text>> labels;
  engine::Ref<engine::CanvasGroup> grid;  // the tiles, faded while not sold
  engine::Ref<engine::Text> noteText;  // "not sold" or the test store's note
  engine::Ref<engine::GameObject> purchaseWindow;
  engine::Ref<engine::Text> purchaseName;
  engine::Ref<GameManager> gameManager;
  engine::Ref<ShopManager> shopManager;
  engine::Ref<GuiManager> guiManager;
  engine::Ref<GoldenShopControl> bank;

 private:
  void Grant(const Offer& offer, bool ending);
  bool Active(const Offer& offer) const;
  int pending_ = -1;
  bool shownPremium_ = false, shownClub_ = false;
};

}  // namespace thunk
