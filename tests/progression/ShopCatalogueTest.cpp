// The weapon catalogue: the shipped asset, the refusal of a bad one, the filters.
#include <set>
#include <string>

#include "ShopFixture.h"
#include "engine/json/Json.h"
#include "progression/ShopSets.h"

namespace test {
namespace {

using thunk::ItemState;
using thunk::ItemType;
using thunk::PriceType;
using thunk::ShopItem;
using thunk::ShopItems;

TEST_F(ShopTest, ShippedCatalogueHoldsTheSetsItsGrantsName) {
  // An assertion rather than an expectation, because the checks below index into the list and mean
  // little for a catalogue of another size.
  ASSERT_EQ(items.Length(), 126);
  std::set<int> grantIds;
  int videoWeapons = 0;
  for (const ShopItem& item : items.list) {
    // Weapons without a grant id share kNoGrantId, so they are left out; otherwise the second of
    // them would be reported as a repeat.
    if (item.priceType == PriceType::Grant && item.grantId != ShopItem::kNoGrantId) {
      // insert gives false in second when the id is already in the set, which names the later of
      // two weapons sharing it.
      EXPECT_TRUE(grantIds.insert(item.grantId).second) << item.name << " repeats grant id " << item.grantId;
    }
    if (item.priceType == PriceType::Ads) {
      ++videoWeapons;
      EXPECT_GE(item.price, 2) << item.name;
      EXPECT_LE(item.price, 10) << item.name;
    }
  }
  EXPECT_GE(videoWeapons, 10);
  for (int index : thunk::shop_sets::kDailyPrizePack) EXPECT_EQ(At(index).itemType, ItemType::DailyGift) << index;
  for (int index : thunk::shop_sets::kAchievementPack) EXPECT_EQ(At(index).itemType, ItemType::Achievement) << index;
  EXPECT_EQ(At(0).state, ItemState::Selected);
  // Coin prices rise page by page (twelve cards a page).
  float lastPagePrice = 0;
  // The last page may be short: 126 weapons make pages 0 to 10, and page 10 holds only the six
  // from 120 to 125, which is why the inner loop stops at the smaller bound.
  for (int page = 0; page * 12 < items.Length(); ++page) {
    float highest = 0;
    for (int i = page * 12; i < std::min(items.Length(), page * 12 + 12); ++i)
      if (At(i).priceType == PriceType::InGame) highest = std::max(highest, At(i).price);
    // A page without coin weapons has no price to compare; skipping it keeps the last real price
    // for the next page instead of resetting it to 0.
    if (highest == 0) continue;
    // Only the dearest coin weapon of each page is compared, so prices may go up and down within a
    // page, and two pages with the same highest price pass.
    EXPECT_GE(highest, lastPagePrice) << "page " << page;
    lastPagePrice = highest;
  }
}

engine::Json ValidCatalogue() {
  // The asset is loaded anew on each call and handed out as a copy, so one case's damage does not
  // reach the next.
  engine::Json json = *engine::Resources::LoadJson(ShopItems::kAssetPath);
  return json;
}

TEST_F(ShopTest, BadCataloguesAreRefusedWithTheirReason) {
  // damage is a plain function pointer, so the lambdas in the table must not capture anything.
  struct Case {
    const char* what;
    void (*damage)(engine::Json&);
    const char* reason;
  };
  // Each entry spoils one thing in an otherwise good catalogue, so the refusal can only come from
  // that.
  const Case cases[] = {
      {"not an object", [](engine::Json& j) { j = engine::Json::array(); }, "expected an object"},
      {"no list", [](engine::Json& j) { j.erase("list"); }, "list: expected an array"},
      {"too short", [](engine::Json& j) { j["list"].erase(j["list"].begin() + 10, j["list"].end()); },
       "list: holds 10 weapons, fewer than 125"},
      {"state 3", [](engine::Json& j) { j["list"][4]["state"] = 3; }, "list[4].state: expected a whole number 0 to 2"},
      {"price type text", [](engine::Json& j) { j["list"][7]["priceType"] = "coins"; }, "list[7].priceType"},
      {"negative price", [](engine::Json& j) { j["list"][1]["price"] = -5; }, "list[1].price"},
      {"colour of three", [](engine::Json& j) { j["saleColor"] = {1, 2, 3}; }, "saleColor: expected four channels"},
      {"empty name", [](engine::Json& j) { j["list"][0]["name"] = ""; }, "list[0].name: is empty"},
      {"lock as number", [](engine::Json& j) { j["list"][2]["locked"] = 1; }, "list[2].locked"},
  };
  for (const Case& c : cases) {
    engine::Json json = ValidCatalogue();
    c.damage(json);
    std::string error;
    EXPECT_FALSE(ShopItems::FromJson(json, error)) << c.what;
    // The reason is looked for anywhere in the message, so an entry such as list[7].priceType
    // fixes just the place of the fault and leaves the rest of the wording free.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  // The undamaged catalogue must load, which shows that the refusals above come from the damage
  // and not from the asset itself.
  EXPECT_TRUE(ShopItems::FromJson(ValidCatalogue(), error)) << error;
}

// Eight weapons, one of each kind the filters tell apart.
ShopItems SmallCatalogue() {
  // The list is filled directly and not through FromJson, which refuses one this short.
  ShopItems small;
  auto add = [&](ItemState state, PriceType price, ItemType type = ItemType::Selling, bool locked = false,
                 int grantId = ShopItem::kNoGrantId) {
    // The reference is used only within this call, since the next emplace_back may move the list's
    // items.
    ShopItem& item = small.list.emplace_back();
    item.state = state;
    item.priceType = price;
    item.itemType = type;
    item.locked = locked;
    item.grantId = grantId;
    // Taken after the item was appended, so numbers start at 1 while indexes start at 0: the
    // weapon at index 5 has number 6.
    item.number = small.Length();
  };
  // The expected indexes in the filter test are positions in this order, so a new kind belongs at
  // the end.
  add(ItemState::Open, PriceType::InGame);                                 // 0 owned
  add(ItemState::Closed, PriceType::InGame);                               // 1 sale candidate
  add(ItemState::Closed, PriceType::InGame, ItemType::Selling, true);      // 2 locked
  add(ItemState::Closed, PriceType::InGame, ItemType::DailyGift);          // 3 prize type
  add(ItemState::Closed, PriceType::Ads);                                  // 4 video
  add(ItemState::Selected, PriceType::Ads, ItemType::Achievement);         // 5 owned video
  add(ItemState::Closed, PriceType::Grant, ItemType::Selling, false, 7);   // 6 grant-only
  add(ItemState::Closed, PriceType::Grant, ItemType::Selling, false, 7);   // 7 same grant id
  return small;
}

std::vector<int> Indexes(const ShopItems& items, const std::vector<ShopItem*>& found) {
  std::vector<int> out;
  // The filters return pointers into the catalogue, so they are turned into indexes against that
  // same catalogue.
  for (const ShopItem* item : found) out.push_back(items.GetShopItemIndex(item));
  return out;
}

TEST(ShopItemsTest, FiltersPickClosedUnlockedCollectionWeapons) {
  ShopItems small = SmallCatalogue();
  // Weapons 1, 2 and 3 are all closed and priced in coins; 2 drops out for its lock and 3 for its
  // DailyGift type.
  EXPECT_EQ(Indexes(small, small.GetClosedInGame()), (std::vector<int>{1}));
  EXPECT_EQ(Indexes(small, small.GetAllClosedNonGrantWeapons()), (std::vector<int>{1, 4}));
  EXPECT_EQ(Indexes(small, small.GetAllClosedVideoCostWeapons()), (std::vector<int>{4}));
  EXPECT_EQ(Indexes(small, small.GetAllClosedGrantWeapons()), (std::vector<int>{6, 7}));
  // The union of the two lists above, still in catalogue order.
  EXPECT_EQ(Indexes(small, small.GetAllClosedWeapons()), (std::vector<int>{1, 4, 6, 7}));
  // This count takes in owned weapons too: 4 is closed and 5 is selected.
  EXPECT_EQ(small.GetAllVideoCostWeaponsCount(), 2);
  // Weapons 6 and 7 share grant id 7, and the first in the list is returned.
  EXPECT_EQ(small.GetShopItemIndex(small.GetByGrantId(7)), 6);
  EXPECT_EQ(small.GetShopItemIndex(small.GetSelected()), 5);
  ShopItem stranger;
  // An item that is not in the list gives the length, here 8, one past the last index and not -1,
  // so a caller must compare it before indexing.
  EXPECT_EQ(small.GetShopItemIndex(&stranger), small.Length());
  // Weapon 5 was the only selected one, so opening it leaves no selection and GetSelected gives
  // null.
  small.Item(5).state = ItemState::Open;
  EXPECT_EQ(small.GetSelected(), nullptr);
  // Reset brings a selection back even from a catalogue that had none: weapon 0, which was merely
  // open before.
  small.Reset();
  EXPECT_EQ(small.GetShopItemIndex(small.GetSelected()), 0);
  EXPECT_TRUE(small.Item(4).IsClosed());
}

}  // namespace
}  // namespace test
