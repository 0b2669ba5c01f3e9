// Boom losses with the ad front driven through a recording device: the first loss with a video
// ready offers the continue and counts 5 to 1, a watched video continues with 3 attempts on
// the broken level and the next loss is game over; a decline rebuilds the level; after the
// default "BoomInterstitialData" the third decline shows "BoomContinueReject".
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../play/PlayFixture.h"
#include "core/EventManager.h"
#include "core/records/PlayerDataU7.h"
#include "engine/ui/Text.h"
#include "modes/boom/BoomGeneration.h"
#include "platform/RecordingAdsDevice.h"

namespace {

using thunk::platform::AdFormat;
using thunk::platform::AdShow;

class BoomLossTest : public test::PlayTest {
 protected:
  BoomLossTest() : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()) {}
  void SetUp() override {
    BootIntoPlay();
    Manager().DataU7().boomLevel = 0;
    Manager().SetNewMode(thunk::GameMode::Boom);
    Frames(10);
  }
  thunk::BoomGeneration& Boom() { return *thunk::ServiceProvider::BoomGeneration(); }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 59))); }
  // All attempts spent with the level at rest: the round is lost.
  void Lose() {
    Play().SetBoomAttempt(1);
    Boom().Attempted();
    Boom().CheckAttempts();
    // A level just rebuilt rests within the wait's first seconds.
    for (int i = 0; i < 59 * 3 && !Boom().HavedResult(); ++i) Frames(1);
  }
  thunk::platform::RecordingAdsDevice& ads;
};

TEST_F(BoomLossTest, ContinueOnceWithAVideoThenGameOver) {
  ads.SetReady(AdFormat::Rewarded);
  Lose();
  ASSERT_TRUE(Boom().loseRoundWindow->ActiveSelf());
  EXPECT_TRUE(Boom().buttonYesAds->ActiveSelf());
  EXPECT_FALSE(Boom().buttonYes->ActiveSelf());
  std::string seen;
  for (int i = 0; i < 59 * 5 && Boom().CountingDown(); ++i) {
    const std::string shown = Boom().gameOverTimer->GetText();
    if (seen.empty() || seen.back() != shown.back()) seen += shown;
    Frames(1);
    if (i == 59 * 2) break;
  }
  EXPECT_EQ(seen.substr(0, 3), "543") << "counts down from 5";
  Boom().ButtonContinueYesADS();
  Frames(2);
  ads.EndShow(ads.LastShow(), AdShow::Watched);
  Frames(20);
  EXPECT_EQ(ads.Count("Show", AdFormat::Rewarded, "BoomContinue"), 1);
  EXPECT_FALSE(Boom().loseRoundWindow->ActiveSelf()) << "its exit animation hid it";
  EXPECT_EQ(Play().BoomAttempt, 3);
  EXPECT_FALSE(Boom().HavedResult());
  ads.SetReady(AdFormat::Rewarded);
  Lose();
  EXPECT_TRUE(Boom().gameOverWindow->ActiveSelf()) << "the next loss on this build is game over";
  EXPECT_FALSE(Boom().loseRoundWindow->ActiveSelf());
}

TEST_F(BoomLossTest, TheThirdDeclineShowsTheRejectInterstitial) {
  thunk::EventManager::RemoteConfigFetched();
  EXPECT_EQ(Boom().boomInterstitialData.skipContinueCountValue, 3);
  for (int decline = 1; decline <= 3; ++decline) {
    SCOPED_TRACE(decline);
    ads.SetReady(AdFormat::Rewarded);
    ads.SetReady(AdFormat::Interstitial);
    Lose();
    ASSERT_TRUE(Boom().loseRoundWindow->ActiveSelf());
    Boom().ButtonContinueNo();
    Boom().ButtonContinueNo();  // a second tap does nothing
    Frames(20);
    EXPECT_FALSE(Boom().loseRoundWindow->ActiveSelf());
    EXPECT_EQ(Play().BoomAttempt, 3) << "the level rebuilt with the default attempts";
    EXPECT_EQ(ads.Count("Show", AdFormat::Interstitial, "BoomContinueReject"), decline == 3 ? 1 : 0);
  }
}

}  // namespace
