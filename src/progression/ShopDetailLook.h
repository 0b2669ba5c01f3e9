#pragma once
// The detail area of the Weapons screen for the shown weapon: its name, logo, site button,
// weight and multiplier bars, and the one action button the shop chose.
namespace thunk {

class ShopManager;
struct ShopItem;

class ShopDetailLook {
 public:
  static void Apply(ShopManager& shop, const ShopItem& item);
  // Only the action button (and the loading mark) for the shop's current choice.
  static void ShowAction(ShopManager& shop);
  // The watch-video button's text part or its timer part.
  static void ShowVideoTimer(ShopManager& shop, bool timer);
};

}  // namespace thunk
