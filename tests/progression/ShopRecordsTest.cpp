// The shop's part of the records: new players, grown catalogues, too-long and unequal saves.
#include "ShopFixture.h"

namespace test {
namespace {

using thunk::ItemState;
using thunk::PlayerData;
using thunk::PriceType;
using thunk::ShopItem;
using thunk::ShopItems;
using thunk::ShopRecords;

// Prices in catalogue order with the other weapons left out, the compact form in which the records
// keep the video counts. A weapon's place here is therefore not its index.
std::vector<float> VideoPrices(const ShopItems& items) {
  std::vector<float> out;
  for (const ShopItem& item : items.list)
    if (item.priceType == PriceType::Ads) out.push_back(item.price);
  return out;
}

TEST_F(ShopTest, NewPlayerGetsOneSelectedWeaponAndTheCataloguesVideoPrices) {
  // The fixture loaded a new player's records.
  ASSERT_EQ(data.weaponStates.size(), 126u);
  EXPECT_EQ(data.weaponStates[0], ItemState::Selected);
  for (size_t i = 1; i < 126; ++i) EXPECT_EQ(data.weaponStates[i], ItemState::Closed) << i;
  EXPECT_EQ(data.weaponsNovelty.size(), 126u);
  EXPECT_EQ(data.weaponsSale.size(), 126u);
  EXPECT_EQ(data.weaponsAdsPrice, VideoPrices(items));
  EXPECT_EQ(SelectedIndex(), 0);
}

TEST_F(ShopTest, GrownCatalogueAppendsClosedWeaponsAndRestartsVideoProgress) {
  // A save from a catalogue of 124: its last weapon is index 123, so 124 and 125 are the new ones.
  PlayerData saved;
  saved.weaponStates.assign(124, ItemState::Open);
  saved.weaponStates[7] = ItemState::Selected;
  saved.weaponsNovelty.assign(124, true);
  saved.weaponsSale.assign(124, false);
  // A copy cut to the old length, used to count the video weapons the old save would have known.
  ShopItems shorter = items;
  shorter.list.resize(124);
  // One of the two new weapons is a video weapon: the saved counts are one short.
  saved.weaponsAdsPrice.assign(static_cast<size_t>(shorter.GetAllVideoCostWeaponsCount()), 1);
  // Changed after the count above, so the saved list comes out one entry short of the catalogue's
  // video weapons.
  ShopItem& video = items.Item(125);
  video.priceType = PriceType::Ads;
  video.price = 4;

  EXPECT_TRUE(ShopRecords::Load(items, saved));
  EXPECT_EQ(At(7).state, ItemState::Selected);
  EXPECT_TRUE(At(123).isNew);
  EXPECT_EQ(At(124).state, ItemState::Closed);
  EXPECT_FALSE(At(124).isNew);
  EXPECT_FALSE(At(125).isNowSale);
  EXPECT_EQ(video.price, 4);
  // The video counts carry no index, so a list of another length can't be matched to its weapons.
  // All the saved ones are dropped and the catalogue's prices are taken over.
  EXPECT_EQ(saved.weaponsAdsPrice, VideoPrices(items));
  EXPECT_EQ(saved.weaponStates.size(), 126u);
}

TEST_F(ShopTest, LongAndUnequalSavesLoadTheCatalogueAndKeepTheirExtras) {
  struct Case {
    const char* what;
    size_t states, novelty, sale;
  };
  // The three lists vary on their own around the catalogue's 126. In the unequal case novelty
  // reaches index 2 but not 125, while states and sale run past the end.
  for (const Case& c : {Case{"128 of each", 128, 128, 128}, Case{"unequal", 128, 3, 130}, Case{"states short", 2, 127, 126}}) {
    PlayerData saved;
    saved.weaponStates.assign(c.states, ItemState::Closed);
    saved.weaponStates[0] = ItemState::Selected;
    if (c.states > 126) saved.weaponStates[126] = ItemState::Open;  // past the catalogue
    saved.weaponsNovelty.assign(c.novelty, true);
    saved.weaponsSale.assign(c.sale, false);
    if (c.sale > 127) saved.weaponsSale[127] = true;
    // A copy for each case, so what one save loads does not carry into the next.
    ShopItems fresh = items;
    ShopRecords::Load(fresh, saved);
    EXPECT_EQ(fresh.Item(0).state, ItemState::Selected) << c.what;
    EXPECT_EQ(fresh.Item(2).isNew, c.novelty > 2) << c.what;
    EXPECT_EQ(fresh.Item(125).isNew, c.novelty > 125) << c.what;

    // One change within the catalogue shows that saving writes the states back, while the entries
    // past 126 have to come through untouched.
    fresh.Item(1).state = ItemState::Open;
    ShopRecords::Save(fresh, saved);
    EXPECT_EQ(saved.weaponStates[1], ItemState::Open) << c.what;
    // Saving lengthens a short list to 126 and never cuts a long one: 2 becomes 126 and 128 stays
    // 128.
    EXPECT_EQ(saved.weaponStates.size(), std::max<size_t>(c.states, 126)) << c.what;
    EXPECT_EQ(saved.weaponsNovelty.size(), std::max<size_t>(c.novelty, 126)) << c.what;
    EXPECT_EQ(saved.weaponsSale.size(), std::max<size_t>(c.sale, 126)) << c.what;
    if (c.states > 126) {
      EXPECT_EQ(saved.weaponStates[126], ItemState::Open) << c.what;
    }
    if (c.sale > 127) {
      EXPECT_TRUE(saved.weaponsSale[127]) << c.what;
    }
  }
}

TEST(ShopRecordsOwnedTest, OwnedListsHoldEachNumberOnceAndNeverNumberOne) {
  PlayerData data;
  data.allWeapons = {1, 5, 5, 20};
  data.basicWeapons = {5, 1, 5};
  // Drops number 1 and the repeats, and keeps the rest in their order.
  ShopRecords::CleanOwned(data);
  EXPECT_EQ(data.allWeapons, (std::vector<int>{5, 20}));
  EXPECT_EQ(data.basicWeapons, (std::vector<int>{5}));
  // Two listed numbers and number 1, which is owned without being listed.
  EXPECT_EQ(ShopRecords::OwnedCount(data, 126), 3);

  EXPECT_FALSE(ShopRecords::AddOwned(data, 1));
  EXPECT_FALSE(ShopRecords::AddOwned(data, 5));
  // 12 is the last number that also goes in the basic list. 13 goes in the full list alone.
  EXPECT_TRUE(ShopRecords::AddOwned(data, 12));
  EXPECT_TRUE(ShopRecords::AddOwned(data, 13));
  EXPECT_EQ(data.allWeapons, (std::vector<int>{5, 20, 12, 13}));
  EXPECT_EQ(data.basicWeapons, (std::vector<int>{5, 12}));
  ShopRecords::RemoveOwned(data, 12);
  EXPECT_EQ(data.basicWeapons, (std::vector<int>{5}));
  // The list is longer than this catalogue of 2, so the count stops at the catalogue's length.
  EXPECT_EQ(ShopRecords::OwnedCount(data, 2), 2);  // held within the catalogue
}

}  // namespace
}  // namespace test
