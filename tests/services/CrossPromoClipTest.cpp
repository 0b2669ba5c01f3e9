// The cross-promotion clip in place of a rewarded video: closed early it pays nothing and puts
// the sound back as it was; played to its end, the play button opens the campaign's link,
// closes the clip and pays on the next frame.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "platform/RecordingBrowserDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "play/SoundController.h"
#include "services/AdsModule.h"
#include "services/RewardedCrossPromoControl.h"

namespace {

class CrossPromoClipTest : public test::GameSceneTest {
 protected:
  // The remote config value is set before Boot, so it is already there when the game starts.
  void SetUp() override {
    remote.SetActivated("CrossPromoRewardedVideo", "1");
    StoreReturningPlayer();
    Boot(3);
  }
  thunk::RewardedCrossPromoControl& Promo() { return *Manager().adsModule->rewardedCrossPromoControl; }
  void Request() {
    // Both tests start their request from a session count of 0, so the result does not depend on
    // what was watched before.
    Manager().adsModule->sessionWatchedRewardedVideo = 0;
    Manager().adsModule->ShowRewardedVideo([this] { ++rewards; }, "SkipVideo");
    Frames(1);
  }
  // Both devices are installed while the members are initialised, which C++ does before SetUp
  // runs, so Boot finds them in place.
  thunk::platform::RecordingRemoteConfigDevice& remote = Platform().Install<thunk::platform::RecordingRemoteConfigDevice>();
  thunk::platform::RecordingBrowserDevice& browser = Platform().Install<thunk::platform::RecordingBrowserDevice>();
  int rewards = 0;
};

TEST_F(CrossPromoClipTest, ClosedEarlyPaysNothingAndKeepsTheSoundOffWhenItWasOff) {
  thunk::SoundManager::SetSound(false);
  Request();
  ASSERT_TRUE(Promo().videoGo->ActiveSelf()) << "the clip plays in place of the ad";
  EXPECT_TRUE(Manager().LockPause && Manager().ShowAds);
  // At about 59 frames a second this is some three seconds, well before the clip's end, so
  // isPlayed must still be false.
  Frames(59 * 3);
  EXPECT_FALSE(Promo().isPlayed);
  EXPECT_FALSE(Promo().bunnerGo->ActiveSelf());
  Promo().ButtonClose();
  Frames(3);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(Promo().videoGo->ActiveSelf());
  EXPECT_FALSE(thunk::SoundManager::Sound()) << "off before the clip, off after it";
}

TEST_F(CrossPromoClipTest, PlayedToItsEndThePlayButtonOpensTheLinkClosesAndPaysOnTheNextFrame) {
  thunk::SoundManager::SetSound(true);
  thunk::SoundController& sounds = *Promo().soundController;
  // Noted before the request, because the clip silences the game; the last check compares with
  // this value instead of assuming that a theme was playing.
  const bool theme = sounds.mainThemeLink.has_value();
  Request();
  EXPECT_FALSE(thunk::SoundManager::Sound()) << "the clip plays without the game's sound";
  Promo().ButtonPlay();
  EXPECT_EQ(browser.opened, std::vector<std::string>{Promo().trackerLink});
  EXPECT_TRUE(Promo().videoGo->ActiveSelf()) << "during the clip the play button leaves it running";
  // 59 * 16 = 944 frames, about sixteen seconds, take the clip past its end; from then on the same
  // button also closes it.
  Frames(59 * 16);
  ASSERT_TRUE(Promo().isPlayed);
  EXPECT_TRUE(Promo().bunnerGo->ActiveSelf());
  Promo().ButtonPlay();
  EXPECT_FALSE(Promo().videoGo->ActiveSelf());
  EXPECT_EQ(rewards, 0) << "not inside the button";
  Frames(1);
  EXPECT_EQ(rewards, 1);
  // Five more frames would show a reward callback that ran again on later frames.
  Frames(5);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(thunk::SoundManager::Sound());
  EXPECT_EQ(sounds.mainThemeLink.has_value(), theme) << "the theme as it was";
}

}  // namespace
