#pragma once
// The weapon catalogue ("Shop/ShopItems"): the colours of the Weapons screen and the weapons
// in index order, with the queries the shop and the prize sources ask. Every filter walks
// the list in index order; array results keep that order.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Color.h"
#include "progression/ShopItem.h"

namespace thunk {

class ShopItems {
 public:
  static constexpr const char* kAssetPath = "Shop/ShopItems";
  // The fixed weapon sets name indexes up to 124.
  static constexpr int kMinLength = 125;

  // Reads a catalogue; on a fault gives nothing and the reason in error.
  static std::optional<ShopItems> FromJson(const engine::Json& json, std::string& error);
  // Loads the asset; a missing or bad one is logged and gives nothing.
  static std::optional<ShopItems> Load();

  engine::Color availableColor, nonAvailableColor, availableColorAds, availableColorGrant, saleColor,
      bgCloseColor, bgOpenColor, freeColor;
  std::vector<ShopItem> list;

  int Length() const { return static_cast<int>(list.size()); }
  bool HasIndex(int index) const { return index >= 0 && index < Length(); }
  ShopItem& Item(int index) { return list[static_cast<size_t>(index)]; }
  const ShopItem& Item(int index) const { return list[static_cast<size_t>(index)]; }

  ShopItem* GetShopItem(const engine::Toggle* toggle);
  ShopItem* GetSelected();
  ShopItem* GetByGrantId(int id);
  ShopItem* GetNowSale();
  // Closed, unlocked, Selling, coin-priced: the daily-sale candidates.
  std::vector<ShopItem*> GetClosedInGame();
  int GetAllVideoCostWeaponsCount() const;
  // Index by identity; Length() when the weapon is not in the list.
  int GetShopItemIndex(const ShopItem* item) const;
  std::vector<ShopItem*> GetAllClosedNonGrantWeapons();
  std::vector<ShopItem*> GetAllClosedVideoCostWeapons();
  std::vector<ShopItem*> GetAllClosedGrantWeapons();
  std::vector<ShopItem*> GetAllClosedWeapons();
  // Index 0 Selected, every other weapon Closed.
  void Reset();

 private:
  template <class Pred>
  std::vector<ShopItem*> Filter(Pred pred);
};

}  // namespace thunk
