/*
 * Ties one catalogue, one player record and the two membership records to a fake owner, so a grant
 * can be checked in the item states, the owned lists and the calls it made. Each test starts from
 * the loaded catalogue with a fresh player's records read into it. Grants made through the fixture
 * work on those same objects, and the fake owner writes back to them while it counts. Tests change
 * states or lists directly to set up a case.
 */
#pragma once
// The shipped catalogue and records for the shop's unit tests, with a shop owner that keeps
// the owned lists as the achievement check does and counts what the grants asked of it.
#include <vector>

#include <gtest/gtest.h>

#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU5.h"
#include "core/records/PlayerDataU8.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "progression/ShopGrants.h"
#include "progression/ShopItems.h"
#include "progression/ShopRecords.h"

namespace test {

class FakeShopOwner : public thunk::ShopGrantsOwner {
 public:
  explicit FakeShopOwner(thunk::ShopItems& items, thunk::PlayerData& data) : items_(items), data_(data) {}
  int FirstDateState() const override { return state; }
  void CheckWeapon(int number) override {
    checked.push_back(number);
    thunk::ShopRecords::AddOwned(data_, number);
  }
  void NeedInitShop(bool isOnSelected) override { rebuilds.push_back(isOnSelected); }
  void SaveShopData(bool savePlayerData, bool saveInCloud) override {
    thunk::ShopRecords::Save(items_, data_);
    localSaves += savePlayerData;
    cloudSaves += saveInCloud;
  }
  // Numbers are one above indexes, so the list holds indexes: number 10 is kept as 9.
  void AnnounceWeapon(const thunk::ShopItem& item) override { announced.push_back(item.number - 1); }

  int state = 38;
  std::vector<int> checked;
  std::vector<bool> rebuilds;
  std::vector<int> announced;
  int localSaves = 0;
  int cloudSaves = 0;

 private:
  thunk::ShopItems& items_;
  thunk::PlayerData& data_;
};

class ShopTest : public ::testing::Test {
 protected:
  ShopTest() {
    engine::Log::SetConsole(false);
    engine::Resources::SetDataRoot(THUNK_TEST_DATA);
    items = *thunk::ShopItems::Load();
    // Needs the catalogue in place, since the records are laid over its items.
    thunk::ShopRecords::Load(items, data);
  }
  ~ShopTest() override { engine::Log::SetConsole(true); }

  thunk::ShopGrants Grants() { return thunk::ShopGrants(items, data, club, premium, owner); }
  thunk::ShopItem& At(int index) { return items.Item(index); }
  int SelectedIndex() { return items.GetShopItemIndex(items.GetSelected()); }

  thunk::ShopItems items;
  thunk::PlayerData data;
  thunk::PlayerDataU5 club;
  thunk::PlayerDataU8 premium;
  // Declared after the items and data it keeps references to. The constructor assigns into those
  // objects, so the references stay good.
  FakeShopOwner owner{items, data};
};

}  // namespace test
