// Grants, locks and prize picks: the owned lists stay in step with the states.
#include <algorithm>

#include "ShopFixture.h"
#include "engine/random/Random.h"
#include "progression/ShopSale.h"
#include "progression/ShopSets.h"

namespace test {
namespace {

using thunk::ItemState;
using thunk::ItemType;
using thunk::PriceType;
using thunk::ShopItem;

bool Has(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

TEST_F(ShopTest, OutOfRangeIndexesAreRefusedWithALogLine) {
  engine::LogCapture log;
  auto grants = Grants();
  // The two values just outside the valid range of 0 to 125.
  for (int index : {-1, 126}) {
    EXPECT_FALSE(grants.GetWeapon(index, true, true)) << index;
    grants.SetNew(index);
    EXPECT_FALSE(grants.Exists(index)) << index;
  }
  // One good index beside a bad one: the bad one is skipped with its log line and index 5 still
  // opens, which is why number 6 is the sole owned entry below.
  const int packIndexes[] = {5, 200};
  grants.GetWeaponsPack(packIndexes);
  EXPECT_FALSE(At(5).IsClosed());
  EXPECT_TRUE(log.Contains("[ShopManager] SetNew: weapon index 126 is outside the catalogue of 126"));
  EXPECT_TRUE(log.Contains("[ShopManager] GetWeapon: weapon index -1 is outside the catalogue of 126"));
  EXPECT_TRUE(log.Contains("[ShopManager] GetWeaponsPack: weapon index 200 is outside the catalogue of 126"));
  EXPECT_EQ(data.allWeapons, (std::vector<int>{6}));
}

TEST_F(ShopTest, PrizeWeaponSelectsAfterTheOnboardingOnly) {
  // With the onboarding at 30 the prize is opened and owned, but it is not selected, marked new or
  // announced. At 38 it gets all three.
  owner.state = 30;
  Grants().SetNew(8);
  EXPECT_EQ(At(8).state, ItemState::Open);
  EXPECT_FALSE(At(8).isNew);
  EXPECT_TRUE(owner.announced.empty());

  owner.state = 38;
  Grants().SetNew(9);
  EXPECT_EQ(At(9).state, ItemState::Selected);
  EXPECT_TRUE(At(9).isNew);
  EXPECT_EQ(owner.announced, (std::vector<int>{9}));
  Grants().SetNew(9);  // owned: nothing
  EXPECT_EQ(owner.announced.size(), 1u);
  // Both prizes are owned, as numbers 9 and 10 for indexes 8 and 9. Both are within the first
  // twelve, so the basic list holds them too.
  EXPECT_EQ(data.allWeapons, (std::vector<int>{9, 10}));
  EXPECT_EQ(data.basicWeapons, (std::vector<int>{9, 10}));
}

// A weapon on the club's list closes with the membership. Granting it in a pack takes it off that
// list, so the later lock passes it by.
TEST_F(ShopTest, PackWeaponsStayWhenTheMembershipEnds) {
  auto grants = Grants();
  grants.GetProfessionalClubWeapons();
  ASSERT_TRUE(Has(club.subscriptionWeapons, 5));  // a video weapon
  ASSERT_TRUE(Has(club.subscriptionWeapons, 6));  // a grant-only weapon, also premium
  // The states are moved by hand, so index 0 has to give up its selection to keep a single
  // selected weapon.
  At(6).state = ItemState::Selected;
  At(0).state = ItemState::Open;
  // Index 5 is already open through the club, so for it the pack changes the ownership and not the
  // state.
  const int pack[] = {5, 12, 1};
  grants.GetWeaponsPack(pack);
  EXPECT_FALSE(Has(club.subscriptionWeapons, 5));
  EXPECT_EQ(owner.cloudSaves, 1);
  grants.LockProfessionalClubWeapons();
  EXPECT_EQ(At(5).state, ItemState::Open);
  EXPECT_EQ(At(6).state, ItemState::Closed);
  EXPECT_EQ(SelectedIndex(), 0);  // the selected club weapon handed back to index 0
  EXPECT_FALSE(Has(data.allWeapons, 7));
  EXPECT_FALSE(Has(data.basicWeapons, 7));
  EXPECT_TRUE(Has(data.allWeapons, 6));
  EXPECT_TRUE(club.subscriptionWeapons.empty());
  // Of the three calls two ask for a rebuild, and the last of them passes true.
  EXPECT_EQ(owner.rebuilds, (std::vector<bool>{false, true}));
}

// Each membership keeps its own list of what it covers, and a lock closes a weapon when the other
// list does not hold it.
TEST_F(ShopTest, WeaponOfBothMembershipsStaysWhileEitherRuns) {
  // Changing the price type makes index 17 a weapon that premium alone covers, the counterpart to
  // index 6 that both cover.
  At(17).priceType = PriceType::InGame;  // the club leaves coin weapons alone
  auto grants = Grants();
  grants.GetProfessionalClubWeapons();
  grants.GetPremiumWeapons();
  EXPECT_TRUE(Has(premium.premiumWeapons, 6));  // opened by the club, recorded by both
  EXPECT_TRUE(Has(premium.premiumWeapons, 17));
  EXPECT_FALSE(Has(club.subscriptionWeapons, 17));
  engine::LogCapture log;
  grants.LockPremiumWeapons();
  // Still open because the club's list holds it. The club's own lock below then finds no premium
  // entry and closes it.
  EXPECT_EQ(At(6).state, ItemState::Open);
  EXPECT_TRUE(At(17).IsClosed());
  EXPECT_TRUE(log.Contains("[ShopManager] LockPremiumWeapons 15"));
  grants.LockProfessionalClubWeapons();
  EXPECT_TRUE(At(6).IsClosed());
}

// The grant opens all but index 3, clears sale and new marks, opens locked weapons too and leaves
// the player's selection where it was.
TEST_F(ShopTest, AllWeaponsGrantKeepsTheGiftAndTheSelectionAndNeverListsNumberOne) {
  At(2).isNowSale = true;
  At(40).isNew = true;
  At(30).state = ItemState::Selected;
  At(0).state = ItemState::Open;
  At(70).locked = true;
  // A membership entry left behind would let a later club lock close a weapon that is now owned
  // for good, so the grant empties the list.
  club.subscriptionWeapons = {5};
  Grants().GetAllWeapons();
  EXPECT_TRUE(At(3).IsClosed());
  EXPECT_EQ(SelectedIndex(), 30);
  EXPECT_EQ(At(70).state, ItemState::Open);
  EXPECT_FALSE(At(2).isNowSale);
  EXPECT_FALSE(At(40).isNew);
  EXPECT_FALSE(Has(data.allWeapons, 1));
  // Of 126 weapons the lists leave out number 1 and the closed index 3, which makes 124 entries.
  // The count adds number 1 back, giving 125.
  EXPECT_EQ(thunk::ShopRecords::OwnedCount(data, 126), 125);
  EXPECT_TRUE(club.subscriptionWeapons.empty());
  EXPECT_EQ(owner.cloudSaves, 1);
}

TEST_F(ShopTest, DailyPrizeLockClosesThePackAndItsOwnedNumbers) {
  auto grants = Grants();
  grants.GetDailyPrizePack();
  ASSERT_TRUE(Has(data.allWeapons, 66));
  // The selected weapon is one of the pack, so the lock has to hand the selection back before it
  // can close it.
  At(64).state = ItemState::Selected;
  At(0).state = ItemState::Open;
  grants.LockDailyPrizePack();
  for (int index : thunk::shop_sets::kDailyPrizePack) EXPECT_TRUE(At(index).IsClosed()) << index;
  EXPECT_EQ(SelectedIndex(), 0);
  // Index 0 is selected again here, yet the list is empty because number 1 is never written to it.
  EXPECT_TRUE(data.allWeapons.empty());
  grants.GetDailyPrizePack();  // won back: each number once
  EXPECT_EQ(data.allWeapons.size(), 6u);
}

TEST_F(ShopTest, PrizePicksPreferGrantOnlyWeaponsAndAnswerMinusOneWhenNoneIsLeft) {
  engine::Random random(7);
  auto grants = Grants();
  // States are set without touching the owned lists, so the picks have to go by the states. Index
  // 17 is left as the one closed grant-only weapon.
  for (ShopItem& item : items.list)
    if (item.priceType == PriceType::Grant && &item != &At(17)) item.state = ItemState::Open;
  // With a single candidate the draw has no choice, so twenty draws all answer 17 although many
  // weapons of other price types are still closed.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(grants.TakeBoomRewardIndex(random), 17);
  const int fight = grants.TakeFightRewardIndex(random);
  ASSERT_GE(fight, 0);
  EXPECT_NE(At(fight).priceType, PriceType::Grant);

  // Starts again from a locked collection, then opens all but index 0, so no closed weapon is left
  // to pick.
  grants.LockAllWeapons();
  for (int i = 1; i < items.Length(); ++i) At(i).state = ItemState::Open;
  EXPECT_FALSE(grants.IsAvailableAnyRewardWeapons());
  EXPECT_EQ(grants.TakeBoomRewardIndex(random), -1);
  EXPECT_EQ(grants.TakeFightRewardIndex(random), -1);
}

// Random buys (as the shop does them), grants and locks keep the owned lists equal to the
// states.
TEST_F(ShopTest, OwnedListsFollowTheStatesThroughRandomGrantsAndLocks) {
  // The fixed seed repeats the same 500 steps, so the step number in a failure message leads back
  // to the same state.
  engine::Random random(2026);
  auto grants = Grants();
  for (int step = 0; step < 500; ++step) {
    const int index = random.Range(0, items.Length());
    // The upper bound is left out, so this draws 0 to 10 and the default case takes 10.
    switch (random.Range(0, 11)) {
      case 0: grants.GetWeapon(index, random.Range(0, 2) == 1, true); break;
      case 1: grants.SetNew(index); break;
      // The second index differs from the first except at multiples of 21, such as 21 * 7 = 147,
      // which wraps back to 21. Those packs name one weapon twice and must still list it once.
      case 2: { const int pack[] = {index, (index * 7) % 126}; grants.GetWeaponsPack(pack); break; }
      case 3: grants.GetProfessionalClubWeapons(); break;
      case 4: grants.LockProfessionalClubWeapons(); break;
      case 5: grants.GetPremiumWeapons(); break;
      case 6: grants.LockPremiumWeapons(); break;
      case 7: grants.GetDailyPrizePack(); break;
      case 8: grants.LockDailyPrizePack(); break;
      // Kept rare, about one step in 220, because a full collection leaves the other grants
      // nothing to open. The full lock below is rarer still, about one in 330.
      case 9: if (random.Range(0, 20) == 0) grants.GetAllWeapons(); break;
      default: if (random.Range(0, 30) == 0) grants.LockAllWeapons(); break;
    }
    // The expected lists are built from the states alone: number i + 1 for each weapon that is not
    // closed, and in the basic list as well up to number 12.
    std::vector<int> expectedAll, expectedBasic;
    int selected = 0;
    for (int i = 0; i < items.Length(); ++i) {
      selected += At(i).state == ItemState::Selected;
      // Index 0 still counts toward the selection above, but its number is never listed.
      if (i == 0 || At(i).IsClosed()) continue;
      expectedAll.push_back(i + 1);
      if (i + 1 <= 12) expectedBasic.push_back(i + 1);
    }
    std::vector<int> all = data.allWeapons, basic = data.basicWeapons;
    // The lists keep the order of the grants while the expected ones run by number, so copies are
    // sorted before comparing. A number listed twice would still show.
    std::ranges::sort(all);
    std::ranges::sort(basic);
    ASSERT_EQ(all, expectedAll) << "step " << step;
    ASSERT_EQ(basic, expectedBasic) << "step " << step;
    ASSERT_EQ(selected, 1) << "step " << step;
  }
}

TEST(ShopSaleTest, SalePricesTruncateTheDecimalResult) {
  // 0.3f is slightly above 0.3, so a plain binary product comes to just under 105 and would
  // truncate to 104. The expected 105 needs the ratio taken as a decimal. 99 at a quarter off is
  // 74.25, which truncates to 74.
  EXPECT_EQ(thunk::ShopSale::SalePrice(150, 0.3f), 105);
  EXPECT_EQ(thunk::ShopSale::SalePrice(99, 0.25f), 74);
  EXPECT_EQ(thunk::ShopSale::SalePrice(1000, 0.3f), 700);
  EXPECT_EQ(thunk::ShopSale::SalePrice(0, 0.3f), 0);
}

TEST_F(ShopTest, SaleIsRedrawnWhenBoughtOrAfterADay) {
  engine::Random random(3);
  const auto monday = engine::DateTime::FromParts(2026, 3, 2, 12, 0, 0);
  // A last draw far in the past makes the first sale due at once.
  engine::DateTime last = engine::DateTime::FromParts(2000, 1, 1);
  auto first = thunk::ShopSale::Run(items, last, monday, random);
  ASSERT_NE(first.drawn, nullptr);
  EXPECT_EQ(last, monday);
  // Exactly 24 hours is not yet over a day, so nothing is drawn. One second more is enough, as the
  // next call shows.
  EXPECT_EQ(thunk::ShopSale::Run(items, last, monday.AddSeconds(24 * 3600), random).drawn, nullptr);
  auto later = thunk::ShopSale::Run(items, last, monday.AddSeconds(24 * 3600 + 1), random);
  ASSERT_NE(later.drawn, nullptr);
  EXPECT_EQ(later.previous, first.drawn);
  EXPECT_EQ(items.GetNowSale(), later.drawn);
  // Granted with its flag on: the next rebuild takes it off the sale, the one after draws.
  later.drawn->state = ItemState::Open;
  // The last draw was two calls ago by time but one second by the clock, so only the granted
  // weapon can cause this change, not the passing day.
  auto afterGrant = thunk::ShopSale::Run(items, last, monday.AddSeconds(24 * 3600 + 2), random);
  EXPECT_EQ(afterGrant.drawn, nullptr);
  EXPECT_EQ(afterGrant.previous, later.drawn);
  EXPECT_FALSE(later.drawn->isNowSale);
  EXPECT_NE(thunk::ShopSale::Run(items, last, monday.AddSeconds(24 * 3600 + 3), random).drawn, nullptr);
}

}  // namespace
}  // namespace test
