/*
 * Tests AdsManager, the service behind the ad front: when it starts, when a reward is paid, how
 * failed loads are retried, what its reports carry and how the banner comes and goes. Requests
 * enter through AdsModule, and a recording device plays the ad provider, whose reports the tests
 * send by hand. A reward needs both the provider's reward report and its close report, and then
 * runs on the next frame. Tests of the start, the settings and the banner boot the scene
 * themselves, to choose the stored consent or onboarding state first.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/log/Log.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AdsManager.h"
#include "services/AdsModule.h"

namespace {

using thunk::platform::AdFormat;
using thunk::platform::AdShow;
using thunk::platform::RecordingAdsDevice;

class AdServiceTest : public test::GameSceneTest {
 protected:
  thunk::AdsModule& Front() { return *Manager().adsModule; }
  thunk::AdsManager& Service() { return *Manager().adsManager; }
  // Changing the stored number is not enough: LoadState makes the onboarding module take it up.
  void SetOnboardingState(int state) {
    Manager().DataU11().firstDateState = state;
    Manager().firstDateModule->LoadState();
  }
  // The ad-view reports sent so far, as "ad_type result counter placement network".
  std::vector<std::string> AdViews() const {
    std::vector<std::string> views;
    for (const auto& e : attribution.Events()) {
      if (e.token != "q3v8ad") continue;
      std::string line;
      // The outer loop runs over the names, so the words come in this fixed order whatever order
      // the parameters were recorded in. A parameter that is absent is left out, which gives for
      // example "rewarded start 1 CoinsVideo house".
      for (const char* name : {"ad_type", "result", "counter", "placement", "network_name"})
        for (const auto& [key, value] : e.callbackParameters)
          if (key == name) line += (line.empty() ? "" : " ") + value;
      views.push_back(line);
    }
    return views;
  }
  RecordingAdsDevice& ads = Platform().Install<RecordingAdsDevice>();
  thunk::platform::RecordingAttributionDevice& attribution =
      Platform().Install<thunk::platform::RecordingAttributionDevice>();
  int rewards = 0;
};

// Boots in SetUp, so each test begins with the service already initialised.
class StartedAdServiceTest : public AdServiceTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer();  // past the onboarding: the ad service starts with the scene
    Boot();
  }
};

TEST_F(StartedAdServiceTest, RewardComesOnALaterFrameOnlyForAVideoWatchedToTheEnd) {
  ASSERT_TRUE(Service().Inited()) << "the device said it initialised";
  struct Case {
    const char* name;
    bool ready;
    AdShow end;  // how the player leaves the video
    int rewards;
  } cases[] = {
      {"watched", true, AdShow::Watched, 1},
      {"closed early", true, AdShow::Closed, 0},
      {"failed on screen", true, AdShow::Failed, 0},
      {"none ready", false, AdShow::Watched, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rewards = 0;
    // The cases share one scene, so a lock left from the previous video is cleared; otherwise the
    // "none ready" case could see it.
    Manager().LockPause = Manager().ShowAds = false;
    ads.SetReady(AdFormat::Rewarded, c.ready);
    const int showsBefore = Service().rewardedSessionCounter;
    // A show that really starts changes the device's last show number, which is how the test knows
    // whether there is a video to end.
    const int lastShow = ads.LastShow();
    Front().ShowRewardedVideo([this] { ++rewards; }, "ReviveVideo");
    const bool shown = ads.LastShow() != lastShow;
    EXPECT_EQ(shown, c.ready);
    EXPECT_EQ(Manager().LockPause && Manager().ShowAds, c.ready) << "the lock only for an ad that shows";
    EXPECT_EQ(Service().rewardedSessionCounter - showsBefore, c.ready ? 1 : 0);
    Frames(5);
    EXPECT_EQ(rewards, 0) << "nothing while the video is on screen";
    if (shown) ads.EndShow(ads.LastShow(), c.end);
    // The close report alone runs nothing; the callback waits for the next frame, so game code
    // does not run inside the provider's event.
    EXPECT_EQ(rewards, 0) << "never from inside the service's event";
    Frames(1);
    EXPECT_EQ(rewards, c.rewards);
    Frames(5);
    EXPECT_EQ(rewards, c.rewards) << "at most once";
  }
}

TEST_F(StartedAdServiceTest, TheRewardRunsOnTheFrameAfterTheSecondReportInEitherOrder) {
  for (bool rewardFirst : {true, false}) {
    SCOPED_TRACE(rewardFirst ? "reward, then close" : "close, then reward");
    rewards = 0;
    ads.SetReady(AdFormat::Rewarded);
    Front().ShowRewardedVideo([this] { ++rewards; }, "CoinsVideo");
    const int show = ads.LastShow();
    // Sends just one of the two reports. Three frames then pass without a reward, which shows that
    // neither report is taken for the other.
    if (rewardFirst) ads.RewardShow(show); else ads.CloseShow(show);
    Frames(3);
    EXPECT_EQ(rewards, 0) << "one report is not enough";
    // Now the missing report arrives, and even so the reward waits for one more frame.
    if (rewardFirst) ads.CloseShow(show); else ads.RewardShow(show);
    EXPECT_EQ(rewards, 0);
    Frames(1);
    EXPECT_EQ(rewards, 1);
    Frames(3);
    EXPECT_EQ(rewards, 1);
  }
}

TEST_F(StartedAdServiceTest, AfterAnEarlyCloseTheNextVideoPaysOnlyAfterItsOwnCompletionAndClose) {
  int first = 0, second = 0;
  ads.SetReady(AdFormat::Rewarded);
  Front().ShowRewardedVideo([&first] { ++first; }, "CoinsVideo");
  // This sends a close without a reward. If the service kept that close, the next video would pay
  // as soon as its reward report came, without waiting for its own close.
  ads.EndShow(ads.LastShow(), AdShow::Closed);
  Frames(2);
  ads.SetReady(AdFormat::Rewarded);
  Front().ShowRewardedVideo([&second] { ++second; }, "CoinsVideo");
  ads.RewardShow(ads.LastShow());
  Frames(3);
  EXPECT_EQ(second, 0) << "the first video's close report is not this video's";
  ads.CloseShow(ads.LastShow());
  Frames(1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0) << "the early-closed video never pays";
}

TEST_F(StartedAdServiceTest, AdViewsCarryTheKindsCounterThePlacementAndTheNetwork) {
  // The reports carry the network name, so it is set before the first show.
  ads.networkName = "house";
  ads.SetReady(AdFormat::Rewarded);
  Front().ShowRewardedVideo([] {}, "CoinsVideo");
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  ads.SetReady(AdFormat::Interstitial);
  Front().ShowInterstitial("GameOverVideo");
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  ads.SetReady(AdFormat::Rewarded);
  Front().ShowRewardedVideo([] {}, "SkipVideo");
  // Each kind has its own counter: the interstitial starts at 1 after a rewarded video, and the
  // second rewarded video gets 2. That last video is never ended, so it has a start line but no
  // complete line.
  EXPECT_EQ(AdViews(), (std::vector<std::string>{"rewarded start 1 CoinsVideo house", "rewarded complete 1 CoinsVideo house",
                                                  "interstitial start 1 GameOverVideo house",
                                                  "interstitial complete 1 GameOverVideo house",
                                                  "rewarded start 2 SkipVideo house"}));
}

TEST_F(StartedAdServiceTest, EachLoadFailureIsRetriedThreeSecondsLaterAndAPersistentOneBacksOff) {
  engine::LogCapture log;
  auto loads = [this] { return ads.Count("Load", AdFormat::Rewarded, ""); };
  // 3 s at 1/59 s frames: the reload comes on the 177th frame after the failure.
  for (double seconds : {3.0, 3.0, 3.0, 6.0, 12.0}) {
    SCOPED_TRACE(seconds);
    ads.FailLoad(AdFormat::Rewarded, thunk::platform::AdError::kFileMissing);
    const int before = loads();
    // Gives 177 frames for 3 seconds, 354 for 6 and 708 for 12. The first three failures wait the
    // same time, and from the fourth on the wait doubles.
    const int frames = static_cast<int>(seconds * 59);
    // Stops one frame short, so the two checks together pin the reload to a single frame.
    Frames(frames - 1);
    EXPECT_EQ(loads(), before);
    Frames(1);
    EXPECT_EQ(loads(), before + 1);
  }
  EXPECT_EQ(log.Count("[AdsManager] OnRewardedAdFailedEvent -5001"), 5);
  // Ready and then not ready stands for a load that succeeded and an ad that is gone again. The
  // next failure must then wait 3 seconds, not longer than the 12 reached above.
  ads.SetReady(AdFormat::Rewarded);
  ads.SetReady(AdFormat::Rewarded, false);
  ads.FailLoad(AdFormat::Rewarded);
  const int before = loads();
  Frames(3 * 59);
  EXPECT_EQ(loads(), before + 1) << "a load that came through starts the waits over";
}

TEST_F(AdServiceTest, TheServiceStartsWithConsentFromOnboardingStateThirtyAndOnce) {
  StoreReturningPlayer();
  // Without consent Boot cannot start the service, so every start counted below comes from
  // ActivateADS.
  StoreRecord("save7", {{"policyAgree", false}});
  Boot();
  // `initializes` is the total so far, not the number for that row. Consent or state alone gives
  // 0, state 30 with consent gives 1, and a further call at state 38 leaves it at 1.
  struct Case {
    int state;
    bool consent;
    int initializes;
  } cases[] = {{38, false, 0}, {29, true, 0}, {30, true, 1}, {38, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << (c.consent ? " with" : " without") << " consent");
    SetOnboardingState(c.state);
    Manager().DataU6().policyAgree = c.consent;
    Front().ActivateADS();
    EXPECT_EQ(ads.Count("Initialize"), c.initializes);
  }
  EXPECT_TRUE(ads.HasUserConsent()) << "the service hears the player's real consent";
  EXPECT_FALSE(ads.ageRestricted || ads.doNotSell);
  EXPECT_EQ(ads.sdkKey.size(), 86u);
}

TEST_F(AdServiceTest, TheBannerComesAtStateThirtyTwoOnceAndGoesWithNoAdsOrConsent) {
  StoreReturningPlayer();
  // State 31 is far enough for the service to start but one short of the banner, so the two limits
  // are tested apart.
  StoreRecord("save12", {{"firstDateState", 31}});
  Boot();
  ASSERT_TRUE(Service().Inited());
  Front().ShowBanner();
  EXPECT_EQ(ads.Count("BannerOn"), 0) << "never created: nothing to show";
  Front().EnableBanner();
  EXPECT_EQ(ads.Count("BannerCreate"), 0) << "state 31";
  SetOnboardingState(32);
  Front().EnableBanner();
  EXPECT_EQ(ads.Count("BannerCreate"), 1);
  EXPECT_TRUE(ads.bannerVisible);
  // Hiding keeps the banner in existence; enabling it again makes the same one visible, so the
  // create count stays at 1.
  Front().HideBanner();
  EXPECT_FALSE(ads.bannerVisible);
  Front().EnableBanner();
  EXPECT_EQ(ads.Count("BannerCreate"), 1) << "the banner is created once";
  EXPECT_TRUE(ads.bannerVisible);

  Manager().Data().noAds = true;
  Front().HideBanner();
  EXPECT_TRUE(ads.bannerVisible) << "with no-ads the banner is not moved";
  engine::LogCapture log;
  // The load report is where no-ads takes effect: the service destroys the banner then, although
  // HideBanner left it alone.
  ads.SetReady(AdFormat::Banner);  // the banner finished loading
  EXPECT_EQ(log.Count("[AdsManager] OffBanner"), 1);
  EXPECT_FALSE(ads.bannerCreated);
  EXPECT_FALSE(Service().bannerLoaded);

  Manager().Data().noAds = false;
  Front().EnableBanner();
  EXPECT_EQ(ads.Count("BannerCreate"), 2) << "a destroyed banner is created anew";
  Manager().guiManager->CancelConsent();
  EXPECT_FALSE(ads.bannerCreated) << "consent withdrawn: the banner is destroyed";
  EXPECT_FALSE(ads.HasUserConsent());
  // A load report that arrives after the consent is gone must not bring the banner back.
  ads.SetReady(AdFormat::Banner);
  EXPECT_FALSE(ads.bannerCreated);
}

TEST_F(AdServiceTest, AMalformedSettingRefusesTheStartWithAnError) {
  StoreReturningPlayer();
  StoreRecord("save7", {{"policyAgree", false}});
  Boot();
  Manager().DataU6().policyAgree = true;
  // Each value breaks the form in its own way: a key that is too short, hex digits in upper case,
  // 15 digits instead of 16, and 16 characters ending in a "g". The member pointer lets one loop
  // spoil a different setting per row.
  struct Case {
    std::string thunk::AdsManager::*setting;
    const char* value;
    const char* error;
  } cases[] = {
      {&thunk::AdsManager::sdkKey, "short", "[AdsManager] the SDK key is not 86 letters, digits or '-'; the ad service is not started"},
      {&thunk::AdsManager::rewardedAdUnitId, "843501E19AE4C554",
       "[AdsManager] the rewarded ad unit is not 16 lower-case hex digits; the ad service is not started"},
      {&thunk::AdsManager::interstitialAdUnitId, "9c0eb432971bdd4",
       "[AdsManager] the interstitial ad unit is not 16 lower-case hex digits; the ad service is not started"},
      {&thunk::AdsManager::bannerAdUnitId, "df7b66f9348dd34g",
       "[AdsManager] the banner ad unit is not 16 lower-case hex digits; the ad service is not started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Kept and put back at the end of the round, so only one setting is wrong at a time and the
    // error can be tied to it.
    const std::string kept = Service().*c.setting;
    Service().*c.setting = c.value;
    engine::LogCapture log;
    Front().ActivateADS();
    EXPECT_EQ(log.Count(c.error), 1);
    EXPECT_EQ(ads.Count("Initialize"), 0);
    Service().*c.setting = kept;
  }
  // With all settings restored the same call succeeds, so a refusal does not block a later start.
  Front().ActivateADS();
  EXPECT_EQ(ads.Count("Initialize"), 1) << "the scene's own settings are of the right form";
}

// Installs no recording device, so the scene runs with the ads device it has by default.
class NoAdServiceTest : public test::GameSceneTest {};

TEST_F(NoAdServiceTest, WithTheNullDeviceNothingIsReadyAndNoRewardComes) {
  StoreReturningPlayer();
  Boot();
  int rewards = 0;
  EXPECT_FALSE(Manager().adsModule->IsRewardedVideoLoaded());
  EXPECT_FALSE(Manager().adsModule->IsInterstitialLoaded());
  Manager().adsModule->ShowRewardedVideo([&rewards] { ++rewards; }, "CoinsVideo");
  // Two seconds' worth of frames, far more than the single frame a reward needs after its reports.
  Frames(120);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(Manager().adsManager->Inited());
}

}  // namespace
