// The coin bank in the whole game headless, with an ad-front double: the free-coins video,
// the coin and weapon-pack grants and their pop-ups.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/records/JsonDateTime.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU1.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "progression/GoldenShopControl.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

using thunk::platform::AdFormat;
using thunk::platform::AdShow;

// Ticks of 100 nanoseconds, the unit of JsonDateTime's value, so spans in seconds are multiplied
// by this before they are subtracted from a stamp.
constexpr long long kTicksPerSecond = 10'000'000;

class CoinBankTest : public GameSceneTest {
 protected:
  // Both doubles go in before any Boot, and the references stay with the fixture so that tests can
  // steer the ads and count the events.
  CoinBankTest()
      : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()),
        analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()) {
    thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
  }
  // A returning player whose last free-coins video was `secondsAgo` before now (none: never).
  void BootWith(long long secondsAgo = -1) {
    StoreReturningPlayer(100);
    // Zero is a valid age, a video watched just now, so only a negative number means no stamp. For
    // 12 hours and 1 second, 43201 s become 432,010,000,000 ticks taken off the current UTC time.
    if (secondsAgo >= 0) {
      const long long stamp = thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value - secondsAgo * kTicksPerSecond;
      StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3},
                            {"lastShopGetCoins", {{"value", stamp}}}});
    }
    Boot(5);
  }
  thunk::GoldenShopControl& Bank() { return *thunk::ServiceProvider::GoldenShopControl(); }
  bool Showing(engine::Ref<engine::GameObject>& popUp) { return Manager().guiManager->Live(popUp.Get()); }
  // Plays one rewarded video through to the end. The order matters: a video must be ready before
  // the click, the frames let the show start so that LastShow() refers to it, and the reward
  // follows only once the show ends as Watched.
  void WatchVideo() {
    ads.SetReady(AdFormat::Rewarded);
    Bank().buttonGetCoinsReward->onClick.Fire();
    Frames(2);
    ads.EndShow(ads.LastShow(), AdShow::Watched);
    Frames(2);
  }

  thunk::platform::RecordingAdsDevice& ads;
  thunk::platform::RecordingAnalyticsDevice& analytics;
};

TEST_F(CoinBankTest, TheFirstVideoPays200ThenTheButtonShows100) {
  BootWith();
  // With the internet on, the missing video is what keeps the button disabled in the check below.
  Manager().IsInternetAvaliable = true;
  Manager().guiManager->ButtonGoldenShop();
  Frames(2);
  EXPECT_EQ(Bank().coinsRewardText->GetText(), "200");
  EXPECT_FALSE(Bank().buttonGetCoinsReward->Interactable()) << "no video ready";
  WatchVideo();
  EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "CoinsVideo"), 1);
  // The 100 starting coins plus 200. The second video then adds 100 to reach 400, since the first
  // one has just set a fresh stamp.
  EXPECT_EQ(Manager().Coins(), 300);
  EXPECT_TRUE(Showing(Bank().popupEarnedGold));
  EXPECT_EQ(Bank().earnedGold->GetText(), "200 coins");
  EXPECT_EQ(Bank().coinsRewardText->GetText(), "100");
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 300) << "saved with its stamp";

  Bank().popupEarnedGold->GetComponentInChildren<engine::Button>()->onClick.Fire();
  EXPECT_FALSE(Showing(Bank().popupEarnedGold));
  WatchVideo();
  EXPECT_EQ(Manager().Coins(), 400) << "the second video at once pays 100";
}

// The pause is elapsed time: a stamp restored from storage and read under another time zone
// gives the same amount as one taken in this run.
TEST_F(CoinBankTest, TwelveHoursPauseDecidesTheAmountAcrossARestartInAnyTimeZone) {
  // The limit is exclusive: exactly 12 hours still gives 100, and one second more gives 200. The
  // +9 and -5 hour offsets sit on either side of the limit, where an amount worked out from local
  // time would come out wrong.
  const struct {
    long long secondsAgo;
    int offsetMinutes;
    const char* amount;
  } cases[] = {{11 * 3600 + 59 * 60, 0, "100"}, {12 * 3600 + 1, 0, "200"}, {12 * 3600 + 1, 9 * 60, "200"},
               {11 * 3600 + 59 * 60, -5 * 60, "100"}, {12 * 3600, 0, "100"}};
  BootWith();
  for (const auto& c : cases) {
    engine::Clock::Main().SetLocalOffsetMinutes(c.offsetMinutes);
    thunk::JsonDateTime stamp(engine::Clock::Main().UtcNow());
    stamp.value -= c.secondsAgo * kTicksPerSecond;
    Manager().Data().lastShopGetCoins = stamp.ToDateTime();
    // Init works the amount out again from lastShopGetCoins, so each case can reuse the same
    // booted game.
    Bank().Init();
    EXPECT_EQ(Bank().coinsRewardText->GetText(), c.amount) << c.secondsAgo << " s ago at offset " << c.offsetMinutes;
  }
  engine::Clock::Main().SetLocalOffsetMinutes(0);
}

TEST_F(CoinBankTest, AStoredStampFromAnotherTimeZoneAfterARestart) {
  // Set before booting, so the stored stamp is already loaded under the -8 hour offset. It is one
  // second past the pause, which leaves no room for an error from the time zone.
  engine::Clock::Main().SetLocalOffsetMinutes(-8 * 60);
  BootWith(12 * 3600 + 1);
  Bank().Init();
  EXPECT_EQ(Bank().coinsRewardText->GetText(), "200");
  // The clock is shared, so the offset is put back for whatever runs next.
  engine::Clock::Main().SetLocalOffsetMinutes(0);
}

TEST_F(CoinBankTest, CoinGrantsSaveAndShowOnePopUpDimmedOnceAfterTheOnboarding) {
  BootWith();
  // State 30 is short of the finished state, so the grant below must pay and save but stay silent.
  Manager().firstDateModule->SetState(static_cast<thunk::FirstDateState>(30));
  Bank().SetCoins2();
  EXPECT_EQ(Manager().Coins(), 5100);
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 5100);
  // Only the bought 5000 are counted here, not the 100 the player already had.
  EXPECT_EQ(StoredRecord("save1").value("purchasedCoins", 0), 5000);
  EXPECT_FALSE(Showing(Bank().popupBuyGold)) << "no pop-up during the onboarding";

  Manager().firstDateModule->SetState(static_cast<thunk::FirstDateState>(thunk::GameManager::kFinishedState));
  Bank().SetCoins1();
  ASSERT_TRUE(Showing(Bank().popupBuyGold));
  // Measured with the first pop-up already open. A second grant that dimmed again would need two
  // closes to undo, and a single OK would leave the screen dark.
  const int dims = Manager().guiManager->FadeStatus();
  Bank().SetCoins4();
  EXPECT_EQ(Bank().buyGold->GetText(), "100000 coins") << "the open pop-up shows the second amount";
  EXPECT_EQ(Manager().guiManager->FadeStatus(), dims) << "dimmed once";
  // 5100 from before, 25000 from SetCoins1 and 100000 from SetCoins4.
  EXPECT_EQ(Manager().Coins(), 130100);
  Bank().ButtonBuyGoldOk();
  EXPECT_EQ(Manager().guiManager->FadeStatus(), dims - 1);
}

TEST_F(CoinBankTest, AWeaponPackOpensItsWeaponsSetsItsFlagAndIsCounted) {
  BootWith();
  Bank().SetWeaponsPack(7, false);
  for (int index : {39, 40, 41, 42})
    EXPECT_EQ(StoredRecord("save1")["weaponStates"][static_cast<size_t>(index)].get<int>(), 0) << index;
  EXPECT_TRUE(Manager().DataU1().weaponsPack7);
  EXPECT_TRUE(StoredRecord("save2").value("weaponsPack7", false));
  EXPECT_FALSE(Showing(Bank().popupComplete)) << "no message asked";
  // Each granted pack is counted under a common event and under one carrying its number.
  EXPECT_EQ(analytics.Count("WeaponPack"), 1);
  EXPECT_EQ(analytics.Count("weaponPack_7"), 1);

  Bank().SetWeaponsPack(13, true);
  EXPECT_TRUE(Manager().DataU1().weaponsPack13);
  EXPECT_TRUE(Showing(Bank().popupComplete));
  Bank().SetWeaponsPack(17, true);  // no such pack: refused
  // The two are packs 7 and 13; the refused 17 adds nothing.
  EXPECT_EQ(analytics.Count("WeaponPack"), 2);
}

}  // namespace
}  // namespace test
