/*
 * Follows a rewarded video from the request through the ads module to the player's reward, with a
 * recording device standing in for the ad service. The device is installed before Boot; a test
 * sets whether a video is ready, asks for it, ends the show by hand and steps frames until the
 * callback may run. The last test installs no ad device and expects neither a video nor a reward.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/RecordingAdsDevice.h"
#include "services/AdsManager.h"
#include "services/AdsModule.h"

namespace {

using thunk::platform::AdFormat;
using thunk::platform::AdShow;

class RewardedVideoTest : public test::GameSceneTest {
 protected:
  RewardedVideoTest() : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()) {}
  void SetUp() override {
    StoreReturningPlayer();  // past the onboarding: the ad service starts with the scene
    Boot();
  }
  thunk::AdsModule& Front() { return *Manager().adsModule; }
  thunk::platform::RecordingAdsDevice& ads;
  int rewards = 0;
};

TEST_F(RewardedVideoTest, RewardComesOnALaterFrameOnlyForAVideoWatchedToTheEnd) {
  ASSERT_TRUE(Manager().adsManager->Inited) << "the device said it initialised";
  struct Case {
    const char* name;
    bool ready;
    // Has no effect in the "none ready" case, because EndShow is called only when a show began.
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
    ads.SetReady(AdFormat::Rewarded, c.ready);
    // The device and the manager live through the whole loop and their counts run on, so each case
    // compares with the values from before its own request.
    const int showsBefore = Manager().adsManager->rewardedShows;
    const int lastShow = ads.LastShow();
    Front().ShowRewardedVideo([this] { ++rewards; }, "ReviveVideo");
    EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "ReviveVideo") > 0, true);
    EXPECT_TRUE(Manager().LockPause && Manager().ShowAds);
    // A new show number is the sign that the device really put a video up.
    const bool shown = ads.LastShow() != lastShow;
    EXPECT_EQ(shown, c.ready);
    EXPECT_EQ(Manager().adsManager->rewardedShows - showsBefore, c.ready ? 1 : 0);
    Frames(5);
    EXPECT_EQ(rewards, 0) << "nothing while the video is on screen";
    if (shown) ads.EndShow(ads.LastShow(), c.end);
    // The reward is looked for one frame after the video ended; the five frames after that would
    // show a second one.
    Frames(1);
    EXPECT_EQ(rewards, c.rewards);
    Frames(5);
    EXPECT_EQ(rewards, c.rewards) << "at most once";
  }
}

TEST_F(RewardedVideoTest, AskingWhetherAVideoIsReadyStartsALoad) {
  EXPECT_FALSE(Front().IsRewardedVideoLoaded());
  // At least one, because loads made before the question are counted as well.
  EXPECT_GE(ads.Count("Load", AdFormat::Rewarded, ""), 1);
  ads.SetReady(AdFormat::Rewarded);
  // Taken after the video became ready, so that a load caused by the next question would show as a
  // difference.
  const int loads = ads.Count("Load", AdFormat::Rewarded, "");
  EXPECT_TRUE(Front().IsRewardedVideoLoaded());
  EXPECT_EQ(ads.Count("Load", AdFormat::Rewarded, ""), loads) << "no load while one is ready";
}

class NoAdServiceTest : public test::GameSceneTest {};

TEST_F(NoAdServiceTest, WithTheNullDeviceNothingIsReadyAndNoRewardComes) {
  StoreReturningPlayer();
  Boot();
  int rewards = 0;
  EXPECT_FALSE(Manager().adsModule->IsRewardedVideoLoaded());
  EXPECT_FALSE(Manager().adsModule->IsInterstitialLoaded());
  Manager().adsModule->ShowRewardedVideo([&rewards] { ++rewards; }, "CoinsVideo");
  // About two seconds of frames, to give a late reward time to appear.
  Frames(120);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(Manager().adsManager->Inited);
}

}  // namespace
