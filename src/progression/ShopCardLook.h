#pragma once
// How a weapon's card on the Weapons screen looks: background, price text and its colour,
// the "New", "Video", grant and "Sale" marks. Every part is optional, so the shop runs the
// same without a screen.
#include <string>

#include "progression/ShopItem.h"

namespace thunk {

class ShopManager;

class ShopCardLook {
 public:
  // A price written "{0}" as a float in its shortest form: 500, 2.5.
  static std::string FormatPrice(float price);
  // The card's look for the weapon's state, price type, sale and the balance.
  static void Apply(ShopManager& shop, ShopItem& item, int coins);
  // The plain price back into a card that leaves the sale.
  static void WritePlainPrice(ShopItem& item);
  // A grant-only weapon's label: no store sells it, so it reads "prize only" in the
  // current language.
  static void WritePrizeOnly(ShopItem& item);
  // "{0}/{1}": owned count and catalogue length.
  static void WriteOwnedCount(ShopManager& shop);
  // Turns the pages to the one holding the weapon number.
  static void ScrollTo(ShopManager& shop, int number);
};

}  // namespace thunk
