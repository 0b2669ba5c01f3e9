/*
 * Tests AdsModule, the game's front to its ads, inside a booted scene with recording devices for
 * ads, remote config and attribution. A test makes an ad ready, asks the front for it, ends the
 * show by hand and then reads the saved player data, the session counters and the recorded events.
 * Covered are the weapon video limit, requests with nothing to show, the first visit's event, the
 * interstitial countdown, the button refresh and the cross-promotion clip.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "GameSceneFixture.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/DesktopApps.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "progression/GachaControl.h"
#include "progression/GoldenShopControl.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"
#include "services/AdsManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsManager.h"
#include "services/RewardedCrossPromoControl.h"

namespace {

using thunk::platform::AdFormat;
using thunk::platform::AdShow;
using thunk::platform::RecordingAdsDevice;

// Answers "is the app installed" from the XDG application folders, as the hosts do.
class DesktopBrowser final : public thunk::platform::BrowserDevice {
 public:
  bool OpenUrl(const std::string& url) override {
    // Only records the address, so a test can check that nothing was opened and no real browser
    // starts.
    opened.push_back(url);
    return true;
  }
  bool IsAppInstalled(const std::string& app) const override { return thunk::platform::DesktopApps::IsInstalled(app); }
  std::vector<std::string> opened;
};

// Points the XDG folders at the test's own, and back afterwards.
class XdgFolders {
 public:
  // The environment belongs to the whole process, so the old values are kept before they are
  // replaced; otherwise later tests would look into this test's folders.
  explicit XdgFolders(const std::string& root) {
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from an empty one, so that the destructor
      // removes it again instead of setting it to "".
      kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("XDG_DATA_HOME", (root + "/home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root + "/system").c_str(), 1);
  }
  ~XdgFolders() {
    for (const auto& [name, value] : kept_)
      if (value) setenv(name.c_str(), value->c_str(), 1); else unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// The member initialisers install the recording devices during construction, so they are in place
// before SetUp boots the scene.
class AdFrontTest : public test::GameSceneTest {
 protected:
  // The real shop, whose watch-video button the refresh reaches.
  AdFrontTest() { thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>(); }
  void SetUp() override {
    StoreReturningPlayer();
    Boot();
  }
  thunk::AdsModule& Front() { return *Manager().adsModule; }
  thunk::PlayerDataU2& U2() { return Manager().DataU2(); }
  int Shows(const char* placement) { return ads.Count("Show", AdFormat::Rewarded, placement); }

  RecordingAdsDevice& ads = Platform().Install<RecordingAdsDevice>();
  thunk::platform::RecordingRemoteConfigDevice& remote =
      Platform().Install<thunk::platform::RecordingRemoteConfigDevice>();
  thunk::platform::RecordingAttributionDevice& attribution =
      Platform().Install<thunk::platform::RecordingAttributionDevice>();
};

TEST_F(AdFrontTest, ThePortionLimitsWeaponVideosAndRefillsAfterItsPause) {
  remote.SetActivated("RewardedVideoPortion", "3");
  remote.SetActivated("RewardedVideoPauseMinutes", "30");
  // The show is ended by hand, and one more frame runs so that the work the front leaves for a
  // later frame is done before the next step.
  auto watch = [this] {
    ads.SetReady(AdFormat::Rewarded);
    Front().ShowLimitedRewardedVideo([] {}, "WeaponsVideo");
    ads.EndShow(ads.LastShow(), AdShow::Watched);
    Frames(1);
  };
  // The rows run in order on one profile, and each builds on the one before. `left` and
  // `storedPause` are the values after the check but before that row's video.
  struct Step {
    double minutesLater;  // before the check
    bool allowed;
    int left;
    int storedPause;
    bool watches;
  } steps[] = {
      {0, true, 3, 60, true},    // a fresh profile's last video was in 2000: refilled
      {1, true, 2, 60, true},
      {1, true, 1, 60, true},    // the third uses the portion up and stores the remote pause
      {1, false, 0, 30, false},
      {28.5, false, 0, 30, false},  // 29.5 minutes after the third
      {0.5, true, 3, 30, true},     // 30: refilled
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "after " << s.minutesLater << " minutes");
    // Jump takes seconds, so 28.5 minutes become 1710.
    engine::Clock::Main().Jump(s.minutesLater * 60);
    EXPECT_EQ(Front().CheckVideoLimit(), s.allowed);
    EXPECT_EQ(U2().rewardVideoWatchingCount, s.left);
    if (s.watches) watch();
    // Only the video that uses up the portion changes the stored pause: in the third row, with one
    // left, it goes from 60 to 30. In the other rows it stays as it was.
    EXPECT_EQ(U2().nextRewardVideoWatchingMinutes, s.watches && s.left == 1 ? 30 : s.storedPause);
  }

  // One left and an hour since the last: the whole portion again.
  U2().rewardVideoWatchingCount = 1;
  engine::Clock::Main().Jump(60 * 60);
  EXPECT_TRUE(Front().CheckVideoLimit());
  EXPECT_EQ(U2().rewardVideoWatchingCount, 3);

  // No video ready: the portion is not used.
  ads.SetReady(AdFormat::Rewarded, false);
  const thunk::JsonDateTime stamp = U2().lastRewardVideoWatching;
  Front().ShowLimitedRewardedVideo([] {}, "WeaponsVideo");
  EXPECT_EQ(U2().rewardVideoWatchingCount, 3);
  EXPECT_EQ(U2().lastRewardVideoWatching.value, stamp.value);
}

TEST_F(AdFrontTest, WithNoPortionEveryWeaponVideoIsAllowedAndStillStampedAndCounted) {
  // The test sets no remote portion, which means no limit. The 45 is unlike the 60 and 30 seen
  // above, so a change to it would show.
  U2().nextRewardVideoWatchingMinutes = 45;
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(Front().CheckVideoLimit());
    ads.SetReady(AdFormat::Rewarded);
    Front().ShowLimitedRewardedVideo([] {}, "GameplayWeaponsVideo");
    // Each video still takes one off the count, which has no floor: -1 after the first, -2 after
    // the second.
    EXPECT_EQ(U2().rewardVideoWatchingCount, -i);
    // No frame runs between the request and this check, so the stamp equals the current time
    // exactly.
    EXPECT_EQ(U2().lastRewardVideoWatching.ToDateTime(), engine::Clock::Main().UtcNow());
  }
  EXPECT_EQ(U2().nextRewardVideoWatchingMinutes, 45) << "the stored pause is not touched";
  remote.SetActivated("RewardedVideoPortion", "2");
  EXPECT_FALSE(Front().CheckVideoLimit()) << "switched on: the stored pause has not passed";
  engine::Clock::Main().Jump(45 * 60);
  // The refill replaces the -2 left from the unlimited time: the result is 2, the full portion,
  // and not 0.
  EXPECT_TRUE(Front().CheckVideoLimit());
  EXPECT_EQ(U2().rewardVideoWatchingCount, 2);
}

TEST_F(AdFrontTest, ARequestWithNoVideoReadyLeavesTheLockTheCountAndTheLogUnchanged) {
  engine::LogCapture log;
  // Events recorded while the scene booted are counted first, so the comparison below sees only
  // what the request adds.
  const size_t events = attribution.Events().size();
  Manager().LockPause = Manager().ShowAds = false;
  int rewards = 0;
  Front().ShowRewardedVideo([&rewards] { ++rewards; }, "CoinsVideo");
  EXPECT_FALSE(Manager().LockPause);
  EXPECT_FALSE(Manager().ShowAds);
  EXPECT_EQ(Front().sessionWatchedRewardedVideo, 0);
  EXPECT_EQ(attribution.Events().size(), events) << "no watched event for a video that never was";
  EXPECT_EQ(Shows("CoinsVideo"), 0);
  // A video that turns up afterwards must not revive the refused request, even after several
  // frames.
  ads.SetReady(AdFormat::Rewarded);
  Frames(5);
  EXPECT_EQ(rewards, 0) << "the dropped callback never runs";
  // The next real pause is not swallowed.
  thunk::AnalyticsManager::Instance()->sessionEndToken = "sesend";
  world.SendApplicationPause(true);
  EXPECT_EQ(attribution.Count("sesend"), 1) << "the pause ended the session";
}

TEST_F(AdFrontTest, TheFirstVisitsTargetEventGoesWithTheSecondRequestOnly) {
  for (int visit : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "visit " << visit);
    Manager().Data().gameVisit = visit;
    // Both visits run in one scene, so the session counter is put back for each to begin with its
    // first request.
    Front().sessionWatchedRewardedVideo = 0;
    const int before = attribution.Count("k2fs7t");
    std::vector<int> targets;
    for (int request = 1; request <= 3; ++request) {
      ads.SetReady(AdFormat::Rewarded);
      Front().ShowRewardedVideo([] {}, "CoinsVideo");
      ads.EndShow(ads.LastShow(), AdShow::Watched);
      targets.push_back(attribution.Count("k2fs7t") - before);
    }
    // The numbers are running totals after each request: {0, 1, 1} means the event went out with
    // the second request and not again with the third.
    EXPECT_EQ(targets, visit == 1 ? (std::vector<int>{0, 1, 1}) : (std::vector<int>{0, 0, 0}));
  }
  // Two visits of three requests each.
  EXPECT_EQ(attribution.Count("w9rv4d"), 6) << "every request that showed sends the watched event";
}

TEST_F(AdFrontTest, TheModeChangeCountdownPreloadsOnItsFourthCallAndShowsOnItsFifth) {
  ASSERT_EQ(Front().adsCD, 4) << "three visits: a countdown of 4";
  ads.SetReady(AdFormat::Interstitial, false);
  for (int call = 1; call <= 4; ++call) {
    // Loads made so far, so that each call is judged by its own effect: calls 1 to 3 add none and
    // call 4 adds one.
    const int loads = ads.Count("Load", AdFormat::Interstitial, "");
    Front().ShowAds();
    EXPECT_EQ(ads.Count("Load", AdFormat::Interstitial, "") - loads, call == 4 ? 1 : 0) << "call " << call;
  }
  // The fifth call ends the countdown. With no ad ready nothing is shown, yet the countdown goes
  // back to 4, so the next chance comes five calls later and not on the next call.
  Front().ShowAds();
  EXPECT_EQ(ads.Count("Show", AdFormat::Interstitial, "ChangeModsVideo"), 0) << "none ready";
  EXPECT_EQ(Front().adsCD, 4) << "restarted all the same";
  // These four use up the restarted countdown; the ad becomes ready only now, before the fifth
  // call that shows it.
  for (int call = 1; call <= 4; ++call) Front().ShowAds();
  ads.SetReady(AdFormat::Interstitial);
  Front().ShowAds();
  EXPECT_EQ(ads.Count("Show", AdFormat::Interstitial, "ChangeModsVideo"), 1);
  EXPECT_TRUE(Manager().LockPause && Manager().ShowAds);
}

TEST_F(AdFrontTest, AVideoBecomingReadyRefreshesTheChestTheBankAndTheCurrentScreensButtons) {
  thunk::GuiManager& gui = *Manager().guiManager;
  thunk::GachaControl& chest = *thunk::ServiceProvider::GachaControl();
  thunk::GoldenShopControl& bank = *thunk::ServiceProvider::GoldenShopControl();
  thunk::ShopManager& shop = *thunk::ServiceProvider::ShopManager();
  thunk::ShopItem* video = nullptr;
  for (thunk::ShopItem& item : shop.shopData->list)
    if (item.priceType == thunk::PriceType::Ads && !video) video = &item;
  ASSERT_NE(video, nullptr);
  // Closed but not locked, the item is one the shop can offer for a video, so its button has a
  // state to refresh.
  video->state = thunk::ItemState::Closed;
  video->locked = false;
  shop.ShowWeapon(*video, false);
  // The chest and the bank must follow on both screens, the shop button only while the weapons
  // screen is open.
  for (thunk::GuiState screen : {thunk::GuiState::GamePlay, thunk::GuiState::Weapons}) {
    SCOPED_TRACE(static_cast<int>(screen));
    gui.ChangeState(screen);
    // Cleared first, so that a value seen below can only come from this refresh and not from the
    // screen change.
    shop.shownAction = thunk::ShopAction::None;
    Front().RewardedVideoLoaded(false);
    EXPECT_FALSE(chest.buttonSkipYesGo->ActiveSelf());
    EXPECT_FALSE(bank.buttonGetCoinsReward->Interactable());
    EXPECT_EQ(shop.shownAction, screen == thunk::GuiState::Weapons ? thunk::ShopAction::Loading : thunk::ShopAction::None);
    Front().RewardedVideoLoaded(true);
    EXPECT_TRUE(chest.buttonSkipYesGo->ActiveSelf());
    EXPECT_TRUE(bank.buttonGetCoinsReward->Interactable());
    EXPECT_EQ(shop.shownAction, screen == thunk::GuiState::Weapons ? thunk::ShopAction::WatchAds : thunk::ShopAction::None);
  }
}

TEST_F(AdFrontTest, TheThirdRequestIsTheClipWhileTheColouringAppsDesktopEntryIsAbsent) {
  auto& browser = Platform().Install<DesktopBrowser>();
  XdgFolders xdg(dir.Path());
  // Every third rewarded request may become the clip in place of an ad.
  remote.SetActivated("CrossPromoRewardedVideo", "3");
  thunk::RewardedCrossPromoControl& promo = *Manager().adsModule->rewardedCrossPromoControl;
  const std::string entry = dir.Path() + "/system/applications/" + promo.colouringAppId + ".desktop";
  // The absent case has to come first, because the desktop entry stays on disk once it is written.
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "installed" : "absent");
    if (installed) {
      // An ofstream does not create folders, so without this the entry would silently not be
      // written.
      std::filesystem::create_directories(dir.Path() + "/system/applications");
      std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Colouring\n";
    }
    EXPECT_EQ(promo.IsNeedCrossPromo(), !installed);
    Front().sessionWatchedRewardedVideo = 0;
    std::vector<int> adShows;
    for (int request = 1; request <= 4; ++request) {
      ads.SetReady(AdFormat::Rewarded);
      // A clip does not reach the ads device, so an unchanged show count tells that this request
      // became one. It is then closed through its own button, since the device has no show of it
      // to end.
      const int before = Shows("SkipVideo");
      Front().ShowRewardedVideo([] {}, "SkipVideo");
      adShows.push_back(Shows("SkipVideo") - before);
      if (Shows("SkipVideo") > before) ads.EndShow(ads.LastShow(), AdShow::Watched);
      else promo.ButtonClose();
      Frames(1);
    }
    EXPECT_EQ(adShows, installed ? (std::vector<int>{1, 1, 1, 1}) : (std::vector<int>{1, 1, 0, 1}));
    // The clip counts as a watched video too, so the total is 4 in both runs although only three
    // ads were shown in the first.
    EXPECT_EQ(Front().sessionWatchedRewardedVideo, 4);
  }
  EXPECT_TRUE(browser.opened.empty());
}

}  // namespace
