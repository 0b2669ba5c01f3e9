/*
 * Turns the catalogue's JSON into a list of weapons and answers searches over it. Load fetches the
 * asset and passes it to FromJson, where a Reader checks each member and keeps the first fault; a
 * single fault refuses the whole catalogue. The searches walk the list in index order and return
 * pointers into it, so those pointers are valid only while the list is neither resized nor
 * replaced. Weapon states live in the same items, so search results change as weapons are opened
 * and closed.
 */
#include "progression/ShopItems.h"

#include <string_view>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace thunk {
namespace {

// Reads the catalogue's members; the first fault stops the read with its reason.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}
  // An empty error string is the only sign of success, so every fault needs a non-empty reason.
  bool ok() const { return error_.empty(); }

  // Later faults are ignored, so reads may carry on after a failure without hiding its cause.
  void Fail(const std::string& where, std::string_view what) {
    if (ok()) error_ = where + ": " + std::string(what);
  }

  // A missing colour is a fault, whereas the weapon readers below give a missing key a default.
  engine::Color ReadColor(const engine::Json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() != 4) {
      Fail(key, "expected four channels 0 to 255");
      return {};
    }
    int c[4] = {};
    for (size_t i = 0; i < 4; ++i) {
      const engine::Json& v = (*it)[i];
      // The range is tested at 64 bits before narrowing to int; otherwise 4294967297 could wrap to
      // 1 and pass as a valid channel.
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 255) {
        Fail(key, "expected four channels 0 to 255");
        return {};
      }
      c[i] = v.get<int>();
    }
    return engine::Color::FromBytes(c[0], c[1], c[2], c[3]);
  }

  // The cast is unchecked, so last must be the enum's highest value: with last 2, priceType 2
  // becomes Grant and 3 is a fault. A missing key gives the fallback, but an explicit null is
  // refused.
  template <class E>
  E ReadEnum(const engine::Json& json, const std::string& where, const char* key, int last, E fallback) {
    auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > last) {
      Fail(where + "." + key, "expected a whole number 0 to " + std::to_string(last));
      return fallback;
    }
    return static_cast<E>(it->get<int>());
  }

  // Null counts as missing here, and both give an empty string.
  std::string ReadString(const engine::Json& json, const std::string& where, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return {};
    if (!it->is_string()) {
      Fail(where + "." + key, "expected a text");
      return {};
    }
    return it->get<std::string>();
  }

  // Whole and fractional numbers both pass, up to 1e9; a missing price reads as 0.
  float ReadPrice(const engine::Json& json, const std::string& where) {
    auto it = json.find("price");
    if (it == json.end()) return 0;
    if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 1e9) {
      Fail(where + ".price", "expected a number 0 or more");
      return 0;
    }
    return it->get<float>();
  }

  int ReadInt(const engine::Json& json, const std::string& where, const char* key, int fallback) {
    auto it = json.find(key);
    if (it == json.end()) return fallback;
    // Limits are compared at 64 bits, so an oversized number is refused instead of being cut down
    // to some other id.
    if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX) {
      Fail(where + "." + key, "expected a whole number");
      return fallback;
    }
    return it->get<int>();
  }

  bool ReadBool(const engine::Json& json, const std::string& where, const char* key) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    if (!it->is_boolean()) {
      Fail(where + "." + key, "expected true or false");
      return false;
    }
    return it->get<bool>();
  }

 private:
  std::string& error_;
};

}  // namespace

std::optional<ShopItems> ShopItems::FromJson(const engine::Json& json, std::string& error) {
  // The reader takes a non-empty string as a fault, so text left by an earlier call would fail a
  // good catalogue.
  error.clear();
  if (!json.is_object()) {
    error = "expected an object";
    return std::nullopt;
  }
  Reader read(error);
  ShopItems items;
  items.availableColor = read.ReadColor(json, "availableColor");
  items.nonAvailableColor = read.ReadColor(json, "nonAvailableColor");
  items.availableColorAds = read.ReadColor(json, "availableColorAds");
  items.availableColorGrant = read.ReadColor(json, "availableColorGrant");
  items.saleColor = read.ReadColor(json, "saleColor");
  items.bgCloseColor = read.ReadColor(json, "bgCloseColor");
  items.bgOpenColor = read.ReadColor(json, "bgOpenColor");
  items.freeColor = read.ReadColor(json, "freeColor");
  auto list = json.find("list");
  if (list == json.end() || !list->is_array()) {
    read.Fail("list", "expected an array of weapons");
  } else if (static_cast<int>(list->size()) < kMinLength) {
    read.Fail("list", "holds " + std::to_string(list->size()) + " weapons, fewer than " + std::to_string(kMinLength));
  } else {
    items.list.reserve(list->size());
    // Stops at the first entry with a fault; the rest of that entry is still read, but the result
    // is dropped.
    for (size_t i = 0; i < list->size() && read.ok(); ++i) {
      const engine::Json& entry = (*list)[i];
      const std::string where = "list[" + std::to_string(i) + "]";
      if (!entry.is_object()) {
        read.Fail(where, "expected an object");
        break;
      }
      ShopItem& item = items.list.emplace_back();
      item.name = read.ReadString(entry, where, "name");
      // A missing or null name arrives as an empty string, so this test makes the name mandatory.
      if (read.ok() && item.name.empty()) read.Fail(where + ".name", "is empty");
      item.state = read.ReadEnum(entry, where, "state", 2, ItemState::Closed);
      item.price = read.ReadPrice(entry, where);
      item.currency = read.ReadString(entry, where, "currency");
      item.priceType = read.ReadEnum(entry, where, "priceType", 2, PriceType::InGame);
      item.grantId = read.ReadInt(entry, where, "grantId", ShopItem::kNoGrantId);
      // Only the image's name is stored; the sprite pointers stay null after the read, as they do
      // for the logo.
      item.imageOpenedName = read.ReadString(entry, where, "imageOpened");
      item.weight = read.ReadEnum(entry, where, "weight", 3, Weight::L);
      item.coinsRatio = read.ReadEnum(entry, where, "coinsRatio", 3, CoinsRatio::x1);
      item.logoName = read.ReadString(entry, where, "logo");
      item.site = read.ReadString(entry, where, "site");
      item.locked = read.ReadBool(entry, where, "locked");
      item.itemType = read.ReadEnum(entry, where, "itemType", 2, ItemType::Selling);
      item.number = static_cast<int>(i) + 1;
    }
  }
  // A partly filled catalogue is discarded, so callers get a full list or nothing.
  if (!read.ok()) return std::nullopt;
  return items;
}

std::optional<ShopItems> ShopItems::Load() {
  std::optional<engine::Json> json = engine::Resources::LoadJson(kAssetPath);
  if (!json) {
    engine::Log::Error(std::string("[ShopManager] catalogue ") + kAssetPath + " is missing or unreadable");
    return std::nullopt;
  }
  std::string error;
  std::optional<ShopItems> items = FromJson(*json, error);
  if (!items) engine::Log::Error(std::string("[ShopManager] catalogue ") + kAssetPath + " refused: " + error);
  return items;
}

// Collects addresses of the list's own items, not copies, so a change made through a result
// changes the catalogue.
template <class Pred>
std::vector<ShopItem*> ShopItems::Filter(Pred pred) {
  std::vector<ShopItem*> out;
  for (ShopItem& item : list)
    if (pred(item)) out.push_back(&item);
  return out;
}

ShopItem* ShopItems::GetShopItem(const engine::Toggle* toggle) {
  // A weapon not bound to a card has no toggle, so a null argument could otherwise match it.
  if (!toggle) return nullptr;
  for (ShopItem& item : list)
    if (item.toggle.Get() == toggle) return &item;
  return nullptr;
}

// Returns the first match, which is enough while the grants keep at most one weapon Selected.
ShopItem* ShopItems::GetSelected() {
  for (ShopItem& item : list)
    if (item.state == ItemState::Selected) return &item;
  return nullptr;
}

// Weapons without a grant share kNoGrantId, so asking for 12 returns the first of them instead of
// null.
ShopItem* ShopItems::GetByGrantId(int id) {
  for (ShopItem& item : list)
    if (item.grantId == id) return &item;
  return nullptr;
}

ShopItem* ShopItems::GetNowSale() {
  for (ShopItem& item : list)
    if (item.isNowSale) return &item;
  return nullptr;
}

std::vector<ShopItem*> ShopItems::GetClosedInGame() {
  return Filter([](const ShopItem& i) { return i.IsClosedSelling() && i.priceType == PriceType::InGame; });
}

int ShopItems::GetAllVideoCostWeaponsCount() const {
  int count = 0;
  // The comparison adds 1 or 0; open and locked weapons count too, so the total does not shrink as
  // weapons are unlocked.
  for (const ShopItem& item : list) count += item.priceType == PriceType::Ads;
  return count;
}

// Compares addresses, so a copy of a weapon is not found. Test a miss against Length(), not -1;
// the result is then one past the last valid index.
int ShopItems::GetShopItemIndex(const ShopItem* item) const {
  for (int i = 0; i < Length(); ++i)
    if (&list[static_cast<size_t>(i)] == item) return i;
  return Length();
}

// IsClosedSelling also leaves out daily gift and achievement weapons, so a closed video weapon of
// those types is not a candidate.
std::vector<ShopItem*> ShopItems::GetAllClosedNonGrantWeapons() {
  return Filter([](const ShopItem& i) { return i.IsClosedSelling() && i.priceType != PriceType::Grant; });
}

std::vector<ShopItem*> ShopItems::GetAllClosedVideoCostWeapons() {
  return Filter([](const ShopItem& i) { return i.IsClosedSelling() && i.priceType == PriceType::Ads; });
}

std::vector<ShopItem*> ShopItems::GetAllClosedGrantWeapons() {
  return Filter([](const ShopItem& i) { return i.IsClosedSelling() && i.priceType == PriceType::Grant; });
}

// Holds exactly the weapons of the grant and non-grant lists together, since those two split it by
// price type.
std::vector<ShopItem*> ShopItems::GetAllClosedWeapons() {
  return Filter([](const ShopItem& i) { return i.IsClosedSelling(); });
}

// Only states change; the new and sale marks, the locked flags and the saved ownership records are
// left alone.
void ShopItems::Reset() {
  for (ShopItem& item : list) item.state = ItemState::Closed;
  // Calling front() on an empty vector is undefined, hence the test.
  if (!list.empty()) list.front().state = ItemState::Selected;
}

}  // namespace thunk
