// The bank's paid offers in the whole game headless, tapped at their screen points: without a
// store nothing is sold and nothing saved changes; with the test store an offer opens the
// purchase window, a cancel changes nothing and a confirm books the purchase, grants and saves.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameSceneFixture.h"
#include "ScreenPoint.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/TestStoreDevice.h"
#include "progression/BankOffers.h"
#include "progression/GoldenShopControl.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::BankOffers;

const char* const kRecords[] = {"save1", "save2", "save3", "save4", "save5", "save6", "save7", "save8",
                                "save9", "save10", "save11", "save12"};

// The ShopManager substitution is made in the constructor because Boot builds the scene with the
// substitutes known by then. A test that wants a store installs it before BootBank too, since the
// offers' note and buttons are read straight after booting.
class BankOffersTest : public GameSceneTest {
 protected:
  BankOffersTest() { thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>(); }
  void BootBank() {
    // The height of 1920 appears here, in SetScreenHeight and in the ScreenCentre call in Tap, and
    // the three must agree. Change one alone and the queued points no longer match where the
    // buttons are laid out.
    engine::Application::SetScreen(1080, 1920, 420);
    StoreReturningPlayer(100);
    Boot(5);
    input->SetScreenHeight(1920);
    Manager().IsInternetAvaliable = true;
    Manager().guiManager->ButtonGoldenShop();
    Frames(40);
  }
  BankOffers& Offers() { return *thunk::ServiceProvider::GoldenShopControl()->GetGameObject().GetComponent<BankOffers>(); }
  // Sends a real press and release through the input queue, in separate frames, so the game sees a
  // down and then an up at the same point. The ASSERT returns from this helper only, so after an
  // object without a screen point the calling test carries on.
  void Tap(const engine::GameObject& object) {
    const auto at = ScreenCentre(object, 1920);
    ASSERT_TRUE(at) << object.name;
    input->Queue({engine::InputEventType::Down, 0, *at, {}});
    Frames(1);
    input->Queue({engine::InputEventType::Up, 0, *at, {}});
    Frames(2);
  }
  void TapOffer(int index) { Tap(Offers().buttons[static_cast<size_t>(index)]->GetGameObject()); }
  // The purchase window's confirm (its first button) or cancel.
  void Answer(bool confirm) {
    std::vector<engine::Button*> buttons;
    // The buttons are told apart only by their order in the hierarchy. The size check keeps both
    // indexes valid and fails if the window gains or loses a button.
    Offers().purchaseWindow->GetComponentsInChildren(buttons);
    ASSERT_EQ(buttons.size(), 2u);
    Tap(buttons[confirm ? 0 : 1]->GetGameObject());
    Frames(40);
  }
  bool WindowOpen() { return Manager().guiManager->Live(Offers().purchaseWindow.Get()); }
  // Finds an offer by what it sells, so the tests do not depend on the order of the table. It
  // returns -1 when nothing matches, so callers must name a pair that exists in BankOffers::All().
  int IndexOf(BankOffers::Kind kind, int value) {
    const auto& all = BankOffers::All();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].kind == kind && all[i].value == value) return static_cast<int>(i);
    return -1;
  }
  // Copies the raw stored strings, not parsed fields, so comparing two copies notices a change to
  // any field of the twelve records. A new record key must be added to kRecords to be covered.
  std::map<std::string, std::string> Saved() {
    std::map<std::string, std::string> out;
    for (const char* key : kRecords) out[key] = engine::Preferences::Main().GetString(key);
    return out;
  }
};

TEST_F(BankOffersTest, WithoutAStoreEveryOfferIsDisabledAndTapsChangeNothingSaved) {
  BootBank();
  ASSERT_EQ(Offers().buttons.size(), BankOffers::All().size());
  EXPECT_EQ(BankOffers::All().size(), 36u) << "4 coin packs, 4 specials, 16 weapon packs, 12 weapons";
  EXPECT_EQ(Offers().noteText->GetText(), "Not sold in this build");
  // Taken after booting, so whatever the boot itself wrote is part of the baseline.
  const auto before = Saved();
  const int coins = Manager().Coins();
  // Each offer is tried twice: by a tap, which the disabled button should swallow, and by calling
  // its handler directly, which checks the refusal behind the button.
  for (size_t i = 0; i < Offers().buttons.size(); ++i) {
    EXPECT_FALSE(Offers().buttons[i]->Interactable()) << i;
    TapOffer(static_cast<int>(i));
    Offers().ButtonOffer(static_cast<int>(i));  // even a call past the button opens nothing
    EXPECT_FALSE(WindowOpen()) << i;
  }
  // Runs on for 60 frames before comparing, so a save or grant that comes a little late would
  // still be caught.
  Frames(60);
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(Manager().Coins(), coins);
  EXPECT_FALSE(Manager().DataU1().weaponsPack7);
}

TEST_F(BankOffersTest, WithTheTestStoreAConfirmedPackGrantsAndSavesAndACancelledOneChangesNothing) {
  // Installed before BootBank, as the note text and the enabled buttons checked below depend on a
  // store being present.
  auto& store = Platform().Install<thunk::platform::TestStoreDevice>();
  BootBank();
  EXPECT_EQ(Offers().noteText->GetText(), "Test purchase, nothing is charged");
  const int pack = IndexOf(BankOffers::Kind::WeaponsPack, 7);
  ASSERT_TRUE(Offers().buttons[static_cast<size_t>(pack)]->Interactable());

  const auto before = Saved();
  TapOffer(pack);
  ASSERT_TRUE(WindowOpen());
  EXPECT_EQ(Offers().purchaseName->GetText(), "Weapon pack 7\n\nTest purchase, nothing is charged");
  Answer(false);
  EXPECT_FALSE(WindowOpen());
  EXPECT_TRUE(store.Purchases().empty());
  EXPECT_EQ(Saved(), before) << "a cancelled purchase changes nothing";

  // The capture starts after the cancelled attempt, so the two log lines below can only come from
  // the confirmed one.
  engine::LogCapture log;
  TapOffer(pack);
  Answer(true);
  // Compares the whole list: exactly one entry also proves that the earlier cancel was not booked.
  EXPECT_EQ(store.Purchases(), (std::vector<std::string>{"weapons_pack_7"}));
  EXPECT_TRUE(log.Contains("[TestStore] test purchase of weapons_pack_7, nothing charged"));
  EXPECT_TRUE(log.Contains("[BankOffers] granted weapons_pack_7"));
  EXPECT_TRUE(StoredRecord("save2").value("weaponsPack7", false)) << "its flag is saved";
  for (int index : {39, 40, 41, 42})
    EXPECT_EQ(StoredRecord("save1")["weaponStates"][static_cast<size_t>(index)].get<int>(), 0) << index;
  EXPECT_TRUE(Manager().guiManager->Live(thunk::ServiceProvider::GoldenShopControl()->popupComplete.Get()));
}

// The other kinds each reach their grant; premium and the club offer their end once active.
TEST_F(BankOffersTest, EveryKindOfOfferGrantsThroughItsConfirm) {
  auto& store = Platform().Install<thunk::platform::TestStoreDevice>();
  BootBank();
  // Calls the handlers directly, since taps are covered by the tests above. It then closes
  // whichever result pop-up is live, so the next purchase starts without one. A failed ASSERT
  // leaves only the lambda, not the test.
  auto buy = [&](BankOffers::Kind kind, int value) {
    Offers().ButtonOffer(IndexOf(kind, value));
    ASSERT_TRUE(WindowOpen());
    Offers().ButtonConfirm();
    Frames(40);
    thunk::GuiManager& gui = *Manager().guiManager;
    for (auto* popUp : {thunk::ServiceProvider::GoldenShopControl()->popupBuyGold.Get(),
                        thunk::ServiceProvider::GoldenShopControl()->popupComplete.Get()})
      if (gui.Live(popUp)) gui.ClosePopUp(popUp);
    Frames(40);
  };
  // The balance builds up over the purchases: 100 at the start plus 25000 gives 25100, and the
  // starter pack's 5000 then gives 30100.
  buy(BankOffers::Kind::Coins, 25000);
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 25100);
  buy(BankOffers::Kind::StarterPack, 0);
  EXPECT_TRUE(StoredRecord("save1").value("starterPack", false));
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 30100) << "the starter pack's 5000 coins, saved";
  buy(BankOffers::Kind::NoAds, 0);
  EXPECT_TRUE(StoredRecord("save1").value("noAds", false));
  buy(BankOffers::Kind::Weapon, 0);
  thunk::ShopItem* hunting = Manager().shopManager->shopData->GetByGrantId(0);
  ASSERT_NE(hunting, nullptr);
  // The grant id is not used as a position in weaponStates; the item is looked up by id first and
  // its shop index then picks the saved state.
  const int huntingIndex = Manager().shopManager->shopData->GetShopItemIndex(hunting);
  EXPECT_NE(StoredRecord("save1")["weaponStates"][static_cast<size_t>(huntingIndex)].get<int>(), 1) << "no longer closed";

  const int premium = IndexOf(BankOffers::Kind::Premium, 0);
  buy(BankOffers::Kind::Premium, 0);
  EXPECT_TRUE(Manager().PremiumActivated);
  EXPECT_EQ(Offers().labels[static_cast<size_t>(premium)]->GetText(), "End premium");
  // The same offer works as a switch: bought while premium is active, it ends premium. The club
  // offer below behaves the same way.
  buy(BankOffers::Kind::Premium, 0);
  EXPECT_FALSE(Manager().PremiumActivated);
  buy(BankOffers::Kind::Club, 0);
  EXPECT_TRUE(Manager().ProfessionalClubActivated);
  buy(BankOffers::Kind::Club, 0);
  EXPECT_FALSE(Manager().ProfessionalClubActivated);
  // Ending a subscription also goes through the store, under its own id with "_end", so eight
  // purchases are listed in the order they were made.
  EXPECT_EQ(store.Purchases(), (std::vector<std::string>{"coins_25000", "starter_pack", "no_ads", "weapon_0", "premium",
                                                          "premium_end", "club", "club_end"}));
}

}  // namespace
}  // namespace test
