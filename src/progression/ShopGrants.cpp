/*
 * Opens and closes catalogue weapons for the rest of the game and picks random prize indexes.
 * Membership lists hold catalogue indexes, while ownership is recorded by weapon number, so the
 * two must not be mixed. An index joins a membership list only when that membership opened the
 * weapon or the other one already holds it, which lets LockMembership take back just those.
 * Neither GetWeapon form calls SaveShopData; the batch methods do so once, after their loop.
 */
#include "progression/ShopGrants.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "progression/ShopRecords.h"
#include "progression/ShopSets.h"

namespace thunk {
namespace {

bool Has(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }
void AddOnce(std::vector<int>& list, int value) {
  if (!Has(list, value)) list.push_back(value);
}

}  // namespace

bool ShopGrants::CheckIndex(int index, const char* operation) const {
  if (items_.HasIndex(index)) return true;
  engine::Log::Error(std::string("[ShopManager] ") + operation + ": weapon index " + std::to_string(index) +
                     " is outside the catalogue of " + std::to_string(items_.Length()));
  return false;
}

// The old selection is opened before the new one is set, so two weapons are not left Selected.
// With setSelected false, a weapon that is already Selected stays so instead of dropping to Open.
// The sale flag is cleared in both cases, and the new mark is overwritten, so passing isNew as
// false removes an earlier mark.
void ShopGrants::GetWeapon(ShopItem& item, bool setSelected, bool isNew) {
  if (setSelected) {
    if (ShopItem* selected = items_.GetSelected(); selected && selected != &item) selected->state = ItemState::Open;
    item.state = ItemState::Selected;
  } else if (item.state != ItemState::Selected) {
    item.state = ItemState::Open;
  }
  item.isNowSale = false;
  item.isNew = isNew && owner_.FirstDateState() >= kNewMarkMinState;
  owner_.CheckWeapon(item.number);
}

bool ShopGrants::GetWeapon(int index, bool setSelected, bool isNew) {
  if (!CheckIndex(index, "GetWeapon")) return false;
  GetWeapon(items_.Item(index), setSelected, isNew);
  return true;
}

// An owned weapon returns early, with no announcement and no save. The locked flag is not
// consulted here, unlike in the pack and membership grants.
void ShopGrants::SetNew(int index) {
  if (!CheckIndex(index, "SetNew")) return;
  ShopItem& item = items_.Item(index);
  if (!item.IsClosed()) return;
  if (owner_.FirstDateState() < kNewMarkMinState) {
    item.state = ItemState::Open;
  } else {
    item.isNew = true;
    // The item is known to be closed, so it cannot be the selected weapon found here, and no
    // identity test is needed.
    if (ShopItem* selected = items_.GetSelected()) selected->state = ItemState::Open;
    item.state = ItemState::Selected;
    // The state is already Selected when the announcement goes out, but the number is recorded and
    // saved only afterwards.
    owner_.AnnounceWeapon(item);
  }
  owner_.CheckWeapon(item.number);
  item.isNowSale = false;
  owner_.SaveShopData(false, false);
}

bool ShopGrants::Exists(int index) const {
  if (!CheckIndex(index, "Exists")) return false;
  return !items_.Item(index).IsClosed();
}

void ShopGrants::GetWeaponsPack(std::span<const int> indexes) {
  for (int index : indexes) {
    if (!CheckIndex(index, "GetWeaponsPack")) continue;
    ShopItem& item = items_.Item(index);
    // Owned and locked weapons are skipped here, yet their indexes still leave both membership
    // lists below.
    if (item.IsClosed() && !item.locked) GetWeapon(item, false, true);
    // A pack weapon stays owned when a membership ends.
    std::erase(club_.subscriptionWeapons, index);
    std::erase(premium_.premiumWeapons, index);
  }
  owner_.SaveShopData(true, true);
}

void ShopGrants::GetAllWeapons() {
  for (int i = 0; i < items_.Length(); ++i)
    if (i != shop_sets::kFirstDateKnife) GetWeapon(items_.Item(i), false, false);
  // With both lists empty, a membership that ends later finds nothing to close.
  club_.subscriptionWeapons.clear();
  premium_.premiumWeapons.clear();
  owner_.SaveShopData(true, true);
}

void ShopGrants::GetDailyPrizePack() { GetWeaponsPack(shop_sets::kDailyPrizePack); }
void ShopGrants::GetAchievementPack() { GetWeaponsPack(shop_sets::kAchievementPack); }

// Needs a catalogue with at least one weapon, because index 0 is read at once. The selection moves
// while the item's state can still be tested; after the state becomes Closed that information is
// gone. Saving is left to the caller.
void ShopGrants::Close(ShopItem& item) {
  if (&item == &items_.Item(0)) return;  // the weapon everyone owns
  if (item.state == ItemState::Selected) items_.Item(0).state = ItemState::Selected;
  item.state = ItemState::Closed;
  ShopRecords::RemoveOwned(data_, item.number);
}

void ShopGrants::LockDailyPrizePack() {
  for (ShopItem& item : items_.list)
    if (item.itemType == ItemType::DailyGift) Close(item);
  owner_.SaveShopData(false, false);
}

void ShopGrants::LockAllWeapons() {
  // States are set directly instead of through Close, as the owned lists are emptied whole below.
  for (int i = 1; i < items_.Length(); ++i) items_.Item(i).state = ItemState::Closed;
  if (items_.Length() > 0) items_.Item(0).state = ItemState::Selected;
  data_.allWeapons.clear();
  data_.basicWeapons.clear();
  owner_.SaveShopData(false, false);
}

void ShopGrants::GetPriceTypeWeapons(PriceType type) {
  for (ShopItem& item : items_.list)
    if (item.priceType == type && item.IsClosed() && !item.locked) GetWeapon(item, false, false);
  owner_.SaveShopData(true, false);
}

void ShopGrants::GetVideoCostWeapons() { GetPriceTypeWeapons(PriceType::Ads); }
void ShopGrants::GetGrantWeapons() { GetPriceTypeWeapons(PriceType::Grant); }

// Opens weapons priced in videos or by grant, whatever their item type. A weapon that was already
// open for another reason is not listed, so it survives the end of the club.
void ShopGrants::GetProfessionalClubWeapons() {
  for (int i = 0; i < items_.Length(); ++i) {
    ShopItem& item = items_.Item(i);
    if (item.priceType == PriceType::InGame || item.locked) continue;
    if (item.IsClosed()) {
      GetWeapon(item, false, false);
      AddOnce(club_.subscriptionWeapons, i);
    } else if (Has(premium_.premiumWeapons, i)) {
      // Opened by the premium membership: the club would have opened it too.
      AddOnce(club_.subscriptionWeapons, i);
    }
  }
  owner_.SaveShopData(false, false);
  owner_.NeedInitShop(false);
}

// The fixed set decides here, not the price type, so coin weapons can be included. An index beyond
// the catalogue is passed over without a log line.
void ShopGrants::GetPremiumWeapons() {
  for (int index : shop_sets::kPremium) {
    if (!items_.HasIndex(index)) continue;
    ShopItem& item = items_.Item(index);
    if (item.locked) continue;
    if (item.IsClosed()) {
      GetWeapon(item, false, false);
      AddOnce(premium_.premiumWeapons, index);
    } else if (Has(club_.subscriptionWeapons, index)) {
      AddOnce(premium_.premiumWeapons, index);
    }
  }
  owner_.SaveShopData(false, false);
  owner_.NeedInitShop(false);
}

// If index 7 is in both lists, ending premium skips Close because the club list holds 7, then
// empties the premium list. Ending the club later finds no other holder and closes the weapon.
int ShopGrants::LockMembership(std::vector<int>& list, const std::vector<int>& other) {
  // Taken before the list is cleared, and it counts the entries listed, including those that stay
  // open.
  const int count = static_cast<int>(list.size());
  for (int index : list) {
    if (!CheckIndex(index, "LockMembership")) continue;
    if (Has(other, index)) continue;  // the other membership still holds it
    Close(items_.Item(index));
  }
  list.clear();
  owner_.SaveShopData(false, false);
  owner_.NeedInitShop(true);
  return count;
}

void ShopGrants::LockProfessionalClubWeapons() { LockMembership(club_.subscriptionWeapons, premium_.premiumWeapons); }

void ShopGrants::LockPremiumWeapons() {
  const int count = LockMembership(premium_.premiumWeapons, club_.subscriptionWeapons);
  engine::Log::Info("[ShopManager] LockPremiumWeapons " + std::to_string(count));
}

bool ShopGrants::IsPremiumWeapon(int index) { return shop_sets::Contains(shop_sets::kPremium, index); }
bool ShopGrants::IsAxeWeapon(int index) { return shop_sets::Contains(shop_sets::kAxes, index); }

void ShopGrants::UpdateAvailableIndex() { ShopRecords::RebuildOwned(items_, data_); }

bool ShopGrants::IsAvailableRewardWeapons() { return !items_.GetAllClosedNonGrantWeapons().empty(); }
bool ShopGrants::IsAvailableAnyRewardWeapons() { return !items_.GetAllClosedWeapons().empty(); }

// The draw indexes the vector unchecked, so it must stay below size(). An empty list returns -1
// before random is used.
int ShopGrants::Pick(const std::vector<ShopItem*>& candidates, engine::Random& random) const {
  if (candidates.empty()) return -1;
  return items_.GetShopItemIndex(candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))]);
}

// Only picks; the weapon stays closed until the caller grants it, so a second call before that can
// return the same index.
int ShopGrants::TakeFightRewardIndex(engine::Random& random) {
  const int index = Pick(items_.GetAllClosedNonGrantWeapons(), random);
  if (index < 0) engine::Log::Warning("[ShopManager] TakeFightRewardIndex: no closed weapon left");
  return index;
}

int ShopGrants::TakeBoomRewardIndex(engine::Random& random) {
  int index = Pick(items_.GetAllClosedGrantWeapons(), random);
  // Tried only when no closed grant weapon is left, so those go out before coin and video weapons.
  if (index < 0) index = Pick(items_.GetAllClosedNonGrantWeapons(), random);
  if (index < 0) engine::Log::Warning("[ShopManager] TakeBoomRewardIndex: no closed weapon left");
  return index;
}

}  // namespace thunk
