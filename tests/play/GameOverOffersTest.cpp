// The game-over weapon offer and interstitial with the remote defaults, in the whole main
// scene: the offer on the second counted loss, the interstitial on the 30th (waiting while
// none is ready), the offer first when both fall due, no-ads stopping only the interstitial,
// and the videos of the offer paying the weapon off.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "core/records/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/GameOverInterstitialModule.h"
#include "services/GameplayKnifeRewardedControl.h"

namespace {

using thunk::EventManager;
using thunk::GameMode;
using thunk::platform::AdFormat;
using thunk::platform::AdShow;

class GameOverOffersTest : public test::PlayTest {
 protected:
  GameOverOffersTest() { thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>(); }
  void SetUp() override {
    BootIntoPlay();
    Manager().Data().allWeapons = {4};
    Manager().firstDateModule->UpdateTutorPartsCompletion();
    // The first fetch of the run brings the offer's record (the shipped defaults).
    remote.SetActivated("NewKnifePopUpGameOverData",
                        R"({"androidFirstCall":2,"androidSecondCall":5,"androidThirdCall":8,"androidFourthCall":10,"iosFirstCall":2,"iosSecondCall":5,"iosThirdCall":8,"iosFourthCall":10})");
    EventManager::RemoteConfigFetched();
    Manager().SetNewMode(GameMode::Endless);
    Frames(3);
  }
  void Lose() {
    EventManager::GameOver(&engine::Collider::Empty());
    Frames(31);
  }
  thunk::GameplayKnifeRewardedControl& Offer() { return *Manager().gameplayKnifeRewardedControl; }
  thunk::GameOverInterstitialModule& Pacing() { return *Manager().gameOverInterstitialModule; }
  int Interstitials() { return ads.Count("Show", AdFormat::Interstitial, "GameOverVideo"); }
  void Decline() {
    Offer().ButtonDecline();
    Frames(40);
  }

  thunk::platform::RecordingAdsDevice& ads = Platform().Install<thunk::platform::RecordingAdsDevice>();
  thunk::platform::RecordingRemoteConfigDevice& remote = Platform().Install<thunk::platform::RecordingRemoteConfigDevice>();
};

TEST_F(GameOverOffersTest, TheOfferOnTheSecondLossTheInterstitialOnTheThirtiethAndTheOfferFirst) {
  ASSERT_EQ(Pacing().interstitialGameOverData.GetFirstCall(), 30) << "the default text, read at start";
  ads.SetReady(AdFormat::Rewarded);
  Lose();
  EXPECT_FALSE(Offer().InProgress);
  Lose();
  EXPECT_TRUE(Offer().InProgress) << "the second counted loss";
  ASSERT_NE(Offer().currentItem, nullptr);
  EXPECT_EQ(Offer().countText->GetText(), std::to_string(static_cast<int>(Offer().currentItem->price)));
  EXPECT_TRUE(Offer().currentWeaponGo->ActiveSelf());
  Decline();

  // Up to 29 no interstitial; the last five pre-load one.
  const int loads = ads.Count("Load", AdFormat::Interstitial, "");
  ads.SetReady(AdFormat::Rewarded, false);  // no offer in the way
  while (Pacing().gameOverCount < 29) Lose();
  EXPECT_EQ(Interstitials(), 0);
  EXPECT_GE(ads.Count("Load", AdFormat::Interstitial, "") - loads, 4);
  Lose();
  EXPECT_EQ(Interstitials(), 0) << "the 30th with none ready: postponed";
  EXPECT_EQ(Pacing().gameOverCount, 29);
  // The 30th again, with one ready and the offer due too: the offer opens, the ad waits.
  ads.SetReady(AdFormat::Interstitial);
  ads.SetReady(AdFormat::Rewarded);
  Offer().gameOverCount = Offer().newKnifePopUpGameOverData.GetNextCall(Offer().callCount) - 1;
  Lose();
  EXPECT_TRUE(Offer().InProgress);
  EXPECT_EQ(Interstitials(), 0) << "postponed while the offer is open";
  Decline();
  Lose();
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(Pacing().gameOverCount, 0);
  EXPECT_TRUE(Pacing().alreadyFirstCall) << "from now on every 60";
}

TEST_F(GameOverOffersTest, NoAdsStopsOnlyTheInterstitial) {
  Manager().Data().noAds = true;
  ads.SetReady(AdFormat::Rewarded);
  ads.SetReady(AdFormat::Interstitial);
  const int loads = ads.Count("Load", AdFormat::Interstitial, "");
  for (int i = 0; i < 34; ++i) {
    Lose();
    if (Offer().InProgress) Decline();
  }
  EXPECT_EQ(Interstitials(), 0);
  EXPECT_EQ(ads.Count("Load", AdFormat::Interstitial, ""), loads) << "nothing pre-loaded";
  EXPECT_GE(Offer().callCount, 2) << "the offer still comes";
}

TEST_F(GameOverOffersTest, WatchingDownToPriceZeroGrantsTheWeaponAndOpensTheWeaponScreen) {
  ads.SetReady(AdFormat::Rewarded);
  Lose();
  Lose();
  ASSERT_TRUE(Offer().InProgress);
  thunk::ShopItem& item = *Offer().currentItem;
  const int videos = static_cast<int>(item.price);
  ASSERT_GT(videos, 0);
  for (int v = 1; v <= videos; ++v) {
    SCOPED_TRACE(v);
    ads.SetReady(AdFormat::Rewarded);
    Offer().ButtonWatchAds();
    ads.EndShow(ads.LastShow(), AdShow::Watched);
    Frames(2);
    EXPECT_EQ(static_cast<int>(item.price), videos - v);
  }
  EXPECT_FALSE(Offer().InProgress);
  EXPECT_NE(item.state, thunk::ItemState::Closed) << "granted";
  Frames(5);
  EXPECT_EQ(Manager().guiManager->GetCurrentGuiState(), thunk::GuiState::Weapons);
  EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "GameplayWeaponsVideo"), videos);
}

}  // namespace
