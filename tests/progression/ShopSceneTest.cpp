// The whole game headless with the real shop: buying, the sale, videos and grants as they
// reach the records and play.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "progression/DailyQuestsControl.h"
#include "services/AnalyticsManager.h"
#include "play/GamePlayModule.h"
#include "play/ModesManager.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::ItemState;
using thunk::platform::AdFormat;
using thunk::platform::AdShow;

class ShopSceneTest : public GameSceneTest {
 protected:
  // The recording devices and the real shop are put in place here, ahead of BootWith, so the game
  // starts with them.
  ShopSceneTest()
      : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()),
        analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()),
        attribution(Platform().Install<thunk::platform::RecordingAttributionDevice>()),
        remote(Platform().Install<thunk::platform::RecordingRemoteConfigDevice>()) {
    thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
  }

  // Boots a returning player past the onboarding. The given fields are laid over save1 last, so a
  // test can add shop records or replace a default.
  void BootWith(int coins, const engine::Json& shopFields = engine::Json::object()) {
    engine::Json save1 = {{"coins", coins}, {"swipeTutor", true}, {"gameVisit", 3}};
    for (auto& [key, value] : shopFields.items()) save1[key] = value;
    StoreRecord("save1", save1);
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
    Boot(2);
    thunk::AnalyticsManager::Instance()->knifeOpenToken = "knifeo";
    // Added after the boot, so the weapon put in play at start is not among the changes and a test
    // can expect the list to be empty.
    thunk::EventManager::onChangeWeapon.Add(this, &ShopSceneTest::OnChangeWeapon);
  }
  void OnChangeWeapon(int index, thunk::CoinsRatio ratio, thunk::Weight weight) {
    changes.push_back(index);
    lastRatio = ratio;
    lastWeight = weight;
  }

  thunk::ShopManager& Shop() { return *thunk::ServiceProvider::ShopManager(); }
  thunk::ShopItem& Item(int index) { return Shop().shopData->Item(index); }
  // The stored state of a weapon; one the saved list does not reach is Closed.
  int StoredState(int index) {
    const engine::Json states = StoredRecord("save1").value("weaponStates", engine::Json::array());
    // In the stored records 0 is Open, 1 is Closed and 2 is Selected.
    return static_cast<size_t>(index) < states.size() ? states[static_cast<size_t>(index)].get<int>() : 1;
  }

  // The recording double behind the quests instance, which counts the steps each quest was given.
  RecordingDailyQuestsControl& Quests() {
    return Recorded<RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }
  // The weapon-opened events the attribution service was given.
  std::vector<thunk::platform::AttributionEvent> KnifeOpenEvents() {
    std::vector<thunk::platform::AttributionEvent> out;
    for (const auto& event : attribution.Events())
      if (event.token == "knifeo") out.push_back(event);
    return out;
  }

  thunk::platform::RecordingAdsDevice& ads;
  thunk::platform::RecordingAnalyticsDevice& analytics;
  thunk::platform::RecordingAttributionDevice& attribution;
  thunk::platform::RecordingRemoteConfigDevice& remote;
  std::vector<int> changes;
  thunk::CoinsRatio lastRatio = thunk::CoinsRatio::None;
  thunk::Weight lastWeight = thunk::Weight::None;
};

TEST_F(ShopSceneTest, SavedSelectedWeaponIsPlayedAtStart) {
  engine::Json states = engine::Json::array();
  // Index 7 is selected, index 0 open and the rest closed, so a start that ignored the save would
  // show up as index 0.
  for (int i = 0; i < 126; ++i) states.push_back(i == 7 ? 2 : i == 0 ? 0 : 1);
  BootWith(100, {{"weaponStates", states}});
  // The shop and play each keep their own idea of the current weapon, and both have to follow the
  // save.
  EXPECT_EQ(Shop().curItem, &Item(7));
  EXPECT_EQ(Manager().gamePlayModule->curWeaponId, 7);
}

TEST_F(ShopSceneTest, TwoPressesBuyOnceAndSaveTheWeapon) {
  BootWith(5000);
  thunk::ShopItem& knife = Item(1);
  const int price = static_cast<int>(knife.price);
  Shop().ShowWeapon(1);
  EXPECT_EQ(Shop().shownAction, thunk::ShopAction::Buy);
  EXPECT_TRUE(changes.empty()) << "tapping a closed weapon changes nothing in play";
  engine::LogCapture log;
  Shop().BuyButton();
  // The first press has already selected the knife, so this one finds it not closed and is refused
  // before any coins are taken.
  Shop().BuyButton();
  EXPECT_EQ(Manager().Coins(), 5000 - price);
  EXPECT_EQ(knife.state, ItemState::Selected);
  EXPECT_EQ(changes, (std::vector<int>{1}));
  EXPECT_EQ(lastRatio, knife.coinsRatio);
  EXPECT_EQ(lastWeight, knife.weight);
  EXPECT_TRUE(log.Contains("[ShopManager] BuyButton refused: " + knife.name + " is not closed"));
  const engine::Json saved = StoredRecord("save1");
  EXPECT_EQ(saved["coins"], 5000 - price);
  EXPECT_EQ(StoredState(1), 2);
  // The weapon that was selected falls back to open and stays owned.
  EXPECT_EQ(StoredState(0), 0);
  // Number 2 is index 1. The starting weapon is left out of the list as number 1.
  EXPECT_EQ(saved["allWeapons"], engine::Json::array({2}));
  EXPECT_EQ(Manager().gamePlayModule->curWeaponId, 1);
  EXPECT_EQ(Quests().Steps(30), 1);
  const auto opened = KnifeOpenEvents();
  ASSERT_EQ(opened.size(), 1u);
  // Compares the first four parameters in their order. What follows them is not looked at.
  const std::vector<std::pair<std::string, std::string>> head(opened[0].callbackParameters.begin(),
                                                             opened[0].callbackParameters.begin() + 4);
  EXPECT_EQ(head, (std::vector<std::pair<std::string, std::string>>{
                      {"knife", knife.name}, {"bought", "gold"}, {"amount", std::to_string(price)}, {"currency", "coins"}}));
}

TEST_F(ShopSceneTest, ShortBalanceAndNonCoinWeaponsBuyNothing) {
  BootWith(50);
  engine::LogCapture log;
  for (int index : {1, 5, 6, 58}) {  // too dear, video, grant-only, locked
    Shop().ShowWeapon(index);
    Shop().BuyButton();
    EXPECT_TRUE(Item(index).IsClosed()) << index;
  }
  // The action belongs to the weapon shown last, the locked one at index 58.
  EXPECT_EQ(Shop().shownAction, thunk::ShopAction::Locked);
  EXPECT_EQ(Manager().Coins(), 50);
  EXPECT_TRUE(changes.empty());
  // Matched by its beginning, since the line goes on after "costs".
  EXPECT_TRUE(log.ContainsPrefix("[ShopManager] BuyButton refused: " + Item(1).name + " costs"));
  EXPECT_TRUE(log.Contains("[ShopManager] BuyButton refused: " + Item(5).name + " is not sold for coins"));
  EXPECT_TRUE(log.Contains("[ShopManager] BuyButton refused: " + Item(58).name + " is locked"));
  EXPECT_EQ(StoredState(1), 1);
  EXPECT_EQ(Quests().Steps(30), 0);
  EXPECT_TRUE(KnifeOpenEvents().empty());
}

TEST_F(ShopSceneTest, SaleWeaponSellsAtItsSalePriceAndANewSaleIsDrawn) {
  BootWith(120);
  thunk::ShopItem* sale = Shop().shopData->GetNowSale();
  ASSERT_NE(sale, nullptr) << "the first rebuild draws a sale";
  // Takes the drawn sale off by hand, so that the knife is the one weapon on sale.
  sale->isNowSale = false;
  thunk::ShopItem& knife = Item(2);
  // 150 less 0.3 is 105. The balance of 120 covers that but not 150, and 15 coins are left after
  // buying.
  knife.price = 150;
  knife.isNowSale = true;
  Shop().saleRatio = 0.3f;
  Shop().ShowWeapon(2);
  EXPECT_EQ(Shop().shownAction, thunk::ShopAction::Buy) << "the sale price is covered, the plain one is not";
  Shop().BuyButton();
  EXPECT_EQ(Manager().Coins(), 15);
  EXPECT_FALSE(knife.isNowSale);
  // Buying ends this sale and the rebuild draws another. The knife is no longer closed and can't
  // be drawn again.
  thunk::ShopItem* next = Shop().shopData->GetNowSale();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, &knife);
}

TEST_F(ShopSceneTest, SaleChangesAfterADayOnTheClock) {
  BootWith(100);
  thunk::ShopItem* first = Shop().shopData->GetNowSale();
  ASSERT_NE(first, nullptr);
  const auto drawnAt = StoredRecord("save1");
  // One second past 24 hours, since a sale that is exactly a day old still stands.
  engine::Clock::Main().SetManual(engine::Clock::Main().UtcNow().AddSeconds(24 * 3600 + 1));
  engine::Random::Main().InitState(99);
  // A new draw may land on the same weapon, so up to five are tried. The clock moves on another
  // day after each rebuild to make the next one due.
  for (int i = 0; i < 5 && Shop().shopData->GetNowSale() == first; ++i) {
    Shop().InitShop(false);
    engine::Clock::Main().SetManual(engine::Clock::Main().UtcNow().AddSeconds(24 * 3600 + 1));
  }
  EXPECT_NE(Shop().shopData->GetNowSale(), first);
}

TEST_F(ShopSceneTest, VideosCountDownAndTheLastOpensTheWeaponFree) {
  BootWith(0);
  thunk::ShopItem& video = Item(5);
  const float videos = video.price;
  // With fewer than two videos the first one watched would open the weapon, and the count in
  // between could not be seen.
  ASSERT_GE(videos, 2);
  Shop().ShowWeapon(5);
  EXPECT_EQ(Shop().shownAction, thunk::ShopAction::Loading);
  ads.SetReady(AdFormat::Rewarded);
  // The same weapon is shown again so that its action is worked out anew, now that a video is
  // ready.
  Shop().ShowWeapon(5);
  EXPECT_EQ(Shop().shownAction, thunk::ShopAction::WatchAds);

  // Plays one video through to the given end. The frames around the end let the show start and its
  // result reach the shop.
  auto watch = [&](AdShow how) {
    ads.SetReady(AdFormat::Rewarded);
    Shop().WatchAdsButton();
    Frames(2);
    ads.EndShow(ads.LastShow(), how);
    Frames(2);
  };
  watch(AdShow::Closed);
  EXPECT_EQ(video.price, videos) << "a video closed early counts nothing";
  watch(AdShow::Watched);
  EXPECT_EQ(video.price, videos - 1);
  const size_t videoSlot = 0;  // the first video weapon
  // The progress is saved after each counted video, so it is in the records before the weapon
  // opens.
  EXPECT_EQ(StoredRecord("save1")["weaponsAdsPrice"][videoSlot].get<float>(), videos - 1);

  Shop().ShowWeapon(6);  // tapped another weapon while the video runs
  Shop().ShowWeapon(5);
  // Starts at 1 because one counted video is already behind, which leaves videos - 1 to watch.
  for (int i = 1; i < static_cast<int>(videos); ++i) watch(AdShow::Watched);
  EXPECT_EQ(video.state, ItemState::Selected);
  EXPECT_EQ(Manager().Coins(), 0);
  EXPECT_EQ(StoredState(5), 2);
  EXPECT_EQ(changes.back(), 5);
  // The events follow the counted videos. The one closed early is missing here and appears only in
  // the number of shows below, hence the + 1 there.
  EXPECT_EQ(analytics.Count("WeaponAds"), static_cast<int>(videos));
  EXPECT_EQ(analytics.Count("weaponAds_" + video.name), static_cast<int>(videos));
  EXPECT_EQ(analytics.Count("RewardedVideoWeaponsTarget"), static_cast<int>(videos));
  ASSERT_EQ(KnifeOpenEvents().size(), 1u);
  // The second parameter tells how the weapon was got: "add" for videos, where a coin purchase
  // gives "gold".
  EXPECT_EQ(KnifeOpenEvents()[0].callbackParameters[1].second, "add");
  EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "WeaponsVideo"), static_cast<int>(videos) + 1);
}

TEST_F(ShopSceneTest, UsedUpVideoPortionShowsNoVideoUntilItsPauseHasPassed) {
  // The portion and the pause are set before the boot, so the game starts with them in force.
  remote.SetActivated("RewardedVideoPortion", "2");
  remote.SetActivated("RewardedVideoPauseMinutes", "30");
  BootWith(0);
  Shop().ShowWeapon(99);  // ten videos
  // Two videos use up the portion, so the third press shows nothing. The weapon needs ten, so it
  // can't open along the way.
  for (int i = 0; i < 3; ++i) {
    ads.SetReady(AdFormat::Rewarded);
    Shop().WatchAdsButton();
    Frames(2);
    ads.EndShow(ads.LastShow(), AdShow::Watched);
    Frames(2);
  }
  EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "WeaponsVideo"), 2);
  EXPECT_TRUE(Shop().videoCoolDown);
  EXPECT_EQ(Manager().DataU2().nextRewardVideoWatchingMinutes, 30);
  // The full 30 minutes are enough. No second beyond them is needed, unlike the day of a sale.
  engine::Clock::Main().SetManual(engine::Clock::Main().UtcNow().AddSeconds(30 * 60));
  ads.SetReady(AdFormat::Rewarded);
  Shop().WatchAdsButton();
  EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "WeaponsVideo"), 3);
}

TEST_F(ShopSceneTest, VideoCountsForTheWeaponItWasStartedFor) {
  BootWith(0);
  ads.SetReady(AdFormat::Rewarded);
  const float videos = Item(5).price;
  Shop().ShowWeapon(5);
  Shop().WatchAdsButton();
  Shop().ShowWeapon(12);  // another video weapon, tapped while the video shows
  // Taken while the first weapon's video is pending, to show that its end leaves this weapon
  // alone.
  const float other = Item(12).price;
  Frames(2);
  // The shop shows index 12 by now, so the result has to be booked to the weapon remembered when
  // the video started.
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Frames(2);
  EXPECT_EQ(Item(5).price, videos - 1);
  EXPECT_EQ(Item(12).price, other);
}

TEST_F(ShopSceneTest, GrantsOffTheWeaponsScreenOpenSilentlyAndUnknownIdsGrantNothing) {
  BootWith(100);
  engine::LogCapture log;
  // A grant id is not an index: 12 is a valid index in the catalogue, yet no weapon carries it as
  // a grant id.
  Shop().GrantWeapon(12);
  Shop().GrantWeapon(999);
  EXPECT_TRUE(log.Contains("[ShopManager] GrantWeapon: no weapon carries grant id 12"));
  EXPECT_TRUE(log.Contains("[ShopManager] GrantWeapon: no weapon carries grant id 999"));
  thunk::ShopItem* granted = Shop().shopData->GetByGrantId(1);
  ASSERT_NE(granted, nullptr);
  const int index = Shop().shopData->GetShopItemIndex(granted);
  // Away from the Weapons screen the weapon is opened but not selected, so play keeps its current
  // weapon.
  Shop().GrantWeapon(1);
  EXPECT_EQ(granted->state, ItemState::Open);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(StoredState(index), 1) << "written with the next save";
  // The grant had changed only the loaded records. This save carries the state and the owned
  // number to the store together.
  Manager().pdCollector->SavePlayerData();
  EXPECT_EQ(StoredState(index), 0);
  EXPECT_EQ(StoredRecord("save1")["allWeapons"], engine::Json::array({index + 1}));

  // On the Weapons screen a grant selects the weapon as a purchase would, with one change in play
  // and no coins taken.
  Manager().guiManager->ChangeState(thunk::GuiState::Weapons);
  thunk::ShopItem* onScreen = Shop().shopData->GetByGrantId(2);
  ASSERT_NE(onScreen, nullptr);
  Shop().GrantWeapon(2);
  EXPECT_EQ(onScreen->state, ItemState::Selected);
  EXPECT_EQ(Manager().Coins(), 100);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ShopSceneTest, TheSixthOwnedWeaponOpensTrees) {
  engine::Json states = engine::Json::array();
  // The states and the lists below tell the same story: indexes 1 to 3 are numbers 2 to 4. With
  // the starting weapon that makes four owned.
  for (int i = 0; i < 126; ++i) states.push_back(i == 0 ? 2 : i <= 3 ? 0 : 1);
  BootWith(5000, {{"weaponStates", states}, {"allWeapons", {2, 3, 4}}, {"basicWeapons", {2, 3, 4}}});
  thunk::ModesManager& modes = *Manager().modesManager;
  Manager().DataU11().arcadeLevelUnlocked = true;  // Endless, at 2, is open already
  ASSERT_EQ(modes.ClimbPrice(), 6);
  // The purchase brings the count to five, one short of the price of 6. The next one reaches it.
  Shop().ShowWeapon(7);
  Shop().BuyButton();
  EXPECT_FALSE(modes.NeedUnlock(thunk::GameMode::Trees)) << "five owned";
  Shop().ShowWeapon(8);
  Shop().BuyButton();
  EXPECT_EQ(Shop().OwnedCount(), 6);
  EXPECT_TRUE(modes.NeedUnlock(thunk::GameMode::Trees));
  EXPECT_FALSE(modes.NeedUnlock(thunk::GameMode::Target));
}

TEST_F(ShopSceneTest, PrizePicksOfAFullCollectionAnswerNoWeapon) {
  BootWith(100);
  Shop().GetAllWeapons();
  // The full grant leaves index 3 closed, so it is opened on its own to complete the collection.
  Shop().GetWeapon(3, false, false);
  EXPECT_FALSE(Shop().IsAvailableAnyRewardWeapons());
  EXPECT_EQ(Shop().TakeBoomRewardIndex(), -1);
  EXPECT_EQ(Shop().TakeFightRewardIndex(), -1);
  // 125 listed numbers and number 1, which the list never holds.
  EXPECT_EQ(Shop().OwnedCount(), 126);
}

}  // namespace
}  // namespace test
