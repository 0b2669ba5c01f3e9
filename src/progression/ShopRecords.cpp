/*
 * Moves shop state between the catalogue and the player's saved records, and keeps the lists of
 * owned weapon numbers. States, novelty and sale flags are stored by catalogue index, whereas
 * video prices form a compact list holding one entry per video weapon in catalogue order. Load
 * must run on a freshly loaded catalogue, because it takes each base price from the item before
 * saved prices overwrite it. Number 1 is never stored as owned; OwnedCount adds it back.
 */
#include "progression/ShopRecords.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace thunk {
namespace {

// Only grows a list: a save longer than the catalogue keeps its extra entries.
template <class T>
void PadTo(std::vector<T>& list, size_t length, T value) {
  if (list.size() < length) list.resize(length, value);
}

bool Has(const std::vector<int>& list, int number) { return std::ranges::find(list, number) != list.end(); }

// Keeps the first of each number and drops number 1.
void Dedupe(std::vector<int>& list) {
  std::vector<int> kept;
  kept.reserve(list.size());
  for (int number : list)
    if (number != 1 && !Has(kept, number)) kept.push_back(number);
  list.swap(kept);
}

}  // namespace

bool ShopRecords::Load(ShopItems& items, PlayerData& data) {
  const size_t length = items.list.size();
  for (ShopItem& item : items.list) item.basePrice = item.price;

  PadTo(data.weaponStates, length, ItemState::Closed);
  PadTo(data.weaponsNovelty, length, false);
  PadTo(data.weaponsSale, length, false);

  const int videoCount = items.GetAllVideoCostWeaponsCount();
  // A different count means the saved prices can't be matched to weapons by position, so all of
  // them restart from the catalogue and partial video progress is dropped.
  const bool rebuilt = static_cast<int>(data.weaponsAdsPrice.size()) != videoCount;
  if (rebuilt) {
    data.weaponsAdsPrice.clear();
    for (const ShopItem& item : items.list)
      if (item.priceType == PriceType::Ads) data.weaponsAdsPrice.push_back(item.price);
  }

  for (size_t i = 0; i < length; ++i) {
    ShopItem& item = items.list[i];
    const int state = static_cast<int>(data.weaponStates[i]);
    if (state < 0 || state > static_cast<int>(ItemState::Selected)) {
      engine::Log::Warning("[ShopManager] saved state " + std::to_string(state) + " of weapon " + std::to_string(i) +
                           " is unknown: loaded as Closed");
      item.state = ItemState::Closed;
    } else {
      item.state = static_cast<ItemState>(state);
    }
    item.isNew = data.weaponsNovelty[i];
    item.isNowSale = data.weaponsSale[i];
  }

  size_t k = 0;
  // The k-th price belongs to the k-th video weapon: with video weapons at indexes 4 and 9, they
  // take entries 0 and 1.
  for (ShopItem& item : items.list)
    if (item.priceType == PriceType::Ads && k < data.weaponsAdsPrice.size()) item.price = data.weaponsAdsPrice[k++];

  CleanOwned(data);
  return rebuilt;
}

void ShopRecords::Save(const ShopItems& items, PlayerData& data) {
  const size_t length = items.list.size();
  PadTo(data.weaponStates, length, ItemState::Closed);
  PadTo(data.weaponsNovelty, length, false);
  PadTo(data.weaponsSale, length, false);
  for (size_t i = 0; i < length; ++i) {
    const ShopItem& item = items.list[i];
    data.weaponStates[i] = item.state;
    data.weaponsNovelty[i] = item.isNew;
    data.weaponsSale[i] = item.isNowSale;
  }
  std::vector<float>& prices = data.weaponsAdsPrice;
  size_t k = 0;
  for (const ShopItem& item : items.list) {
    if (item.priceType != PriceType::Ads) continue;
    if (k < prices.size())
      prices[k] = item.price;
    else
      prices.push_back(item.price);
    ++k;
  }
}

int ShopRecords::OwnedCount(const PlayerData& data, int catalogueLength) {
  const int count = static_cast<int>(data.allWeapons.size()) + 1;
  // The inner max keeps clamp's upper bound at 1 or more for an empty catalogue. Four stored
  // numbers give 5, or 4 in a catalogue of four.
  return std::clamp(count, 1, std::max(1, catalogueLength));
}

bool ShopRecords::AddOwned(PlayerData& data, int number) {
  // Refuses number 1, lower values and duplicates, so the lists stay unique.
  if (number <= 1 || Has(data.allWeapons, number)) return false;
  if (number <= kBasicMaxNumber && !Has(data.basicWeapons, number)) data.basicWeapons.push_back(number);
  data.allWeapons.push_back(number);
  return true;
}

void ShopRecords::RemoveOwned(PlayerData& data, int number) {
  std::erase(data.allWeapons, number);
  std::erase(data.basicWeapons, number);
}

void ShopRecords::RebuildOwned(const ShopItems& items, PlayerData& data) {
  data.allWeapons.clear();
  data.basicWeapons.clear();
  // Starts at 1, leaving out the first catalogue weapon.
  for (int i = 1; i < items.Length(); ++i)
    if (!items.Item(i).IsClosed()) AddOwned(data, items.Item(i).number);
}

void ShopRecords::CleanOwned(PlayerData& data) {
  Dedupe(data.allWeapons);
  Dedupe(data.basicWeapons);
}

}  // namespace thunk
