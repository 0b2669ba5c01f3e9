/*
 * Sends focus, pause and quit signals to the scene and checks the game manager's answers: asking
 * for an ad, a daily prize or a cloud check, saving the records, ending the session or opening the
 * pause window. Recording devices and doubles keep the calls, and the clock is jumped instead of
 * waited on. The on-focus checks come some frames after focus returns, so frames must run before
 * the results are read. Two further fixtures cover a player without consent and the rounding of
 * session and play time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameSceneFixture.h"
#include "engine/object/GameObject.h"
#include "screens/FirstDateModule.h"
#include "doubles/RecordingCloudSaveService.h"
#include "doubles/RecordingGuiManager.h"
#include "screens/GuiManager.h"
#include "services/AdsManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsManager.h"
#include "services/CloudSaveService.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"

namespace {

using thunk::platform::AdFormat;
using thunk::platform::RecordingAdsDevice;
using thunk::platform::RecordingAttributionDevice;

class GameManagerPauseTest : public test::GameSceneTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer();
    Boot();
    Frames(2);  // the screens put the returning player into play
    thunk::AnalyticsManager::Instance()->sessionEndToken = "sesend";
  }
  // The devices, in place before the scene is built.
  RecordingAdsDevice& ads = Platform().Install<RecordingAdsDevice>();
  thunk::platform::RecordingRemoteConfigDevice& remote =
      Platform().Install<thunk::platform::RecordingRemoteConfigDevice>();
  thunk::platform::RecordingAttributionDevice& attribution =
      Platform().Install<thunk::platform::RecordingAttributionDevice>();

  bool Asked(AdFormat format, const std::string& placement) { return ads.Count("Show", format, placement) > 0; }
  bool AnyOnFocusAd() { return Asked(AdFormat::Rewarded, "OnFocusVideo") || Asked(AdFormat::Interstitial, "OnFocusVideo"); }
  int SessionEnds() { return attribution.Count("sesend"); }
  test::RecordingGuiManager& Gui() { return Recorded<test::RecordingGuiManager>(Manager().guiManager.Get()); }
  int CloudChecks() { return Recorded<test::RecordingCloudSaveService>(Manager().cloudSaveService.Get()).checkRequests; }
  // Focus lost, the clock moved on, focus back, then the frame the on-focus check waits.
  void AwayFor(double seconds) {
    // Only focus is signalled, without a pause, so what follows comes from the focus path alone.
    world.SendApplicationFocus(false);
    engine::Clock::Main().Jump(seconds);
    world.SendApplicationFocus(true);
    Frames(2);
  }
  void SetOnboardingState(int state) {
    Manager().DataU11().firstDateState = state;
    // The onboarding module works from state it has loaded, so writing the record has to be
    // followed by a load.
    Manager().firstDateModule->LoadState();
  }
};

TEST_F(GameManagerPauseTest, SixMinutesAwayAsksForTheOnFocusVideoAndFourDoNot) {
  ads.SetReady(AdFormat::Rewarded);
  // The test activates no OnFocusAdsTime, so the limit in force lies above 4 minutes and at most
  // at 6.
  AwayFor(4 * 60);
  EXPECT_FALSE(AnyOnFocusAd());
  AwayFor(6 * 60);
  EXPECT_TRUE(Asked(AdFormat::Rewarded, "OnFocusVideo")) << "no interstitial ready: a rewarded video instead";
  EXPECT_FALSE(Asked(AdFormat::Interstitial, "OnFocusVideo"));
  EXPECT_TRUE(Manager().LockPause && Manager().ShowAds) << "the ad front locks the pause it causes";
}

TEST_F(GameManagerPauseTest, WithNoVideoReadyTheOnFocusRequestDoesNothing) {
  AwayFor(6 * 60);
  EXPECT_FALSE(AnyOnFocusAd());
  // A lock left set with no ad to follow would make the next real pause skip the session end and
  // the pause window, and a leftover ShowAds would swallow the next on-focus ad.
  EXPECT_FALSE(Manager().LockPause || Manager().ShowAds) << "no ad comes, so no pause is locked";
  EXPECT_EQ(Manager().adsModule->sessionWatchedRewardedVideo, 0);
  EXPECT_GE(ads.Count("Load", AdFormat::Rewarded, ""), 1) << "a load starts instead";
}

// Together with the two tests above, this fixes the choice: a ready interstitial is shown, with
// only a rewarded video ready that one is asked for, and with neither a load starts.
TEST_F(GameManagerPauseTest, ReadyInterstitialIsShownInsteadOfAVideo) {
  ads.SetReady(AdFormat::Interstitial);
  AwayFor(6 * 60);
  EXPECT_TRUE(Asked(AdFormat::Interstitial, "OnFocusVideo"));
  EXPECT_GT(ads.LastShow(), 0) << "the interstitial went on screen";
  EXPECT_FALSE(Asked(AdFormat::Rewarded, "OnFocusVideo"));
}

TEST_F(GameManagerPauseTest, NoOnFocusAdWhenSwitchedOffOrJustAfterAnAd) {
  remote.SetActivated("OnFocusAdsTime", "0");
  AwayFor(60 * 60);
  EXPECT_FALSE(AnyOnFocusAd());

  remote.SetActivated("OnFocusAdsTime", "5");
  // ShowAds works once: the next return of focus clears it and asks for no ad, so coming back from
  // one ad does not bring up another.
  Manager().ShowAds = true;  // an ad was on screen
  const int dailyPrizeAsks = Gui().dailyPrizeAsks;
  AwayFor(60 * 60);
  EXPECT_FALSE(AnyOnFocusAd());
  EXPECT_FALSE(Manager().ShowAds) << "skipped once";
  EXPECT_EQ(Gui().dailyPrizeAsks, dailyPrizeAsks + 1) << "the other checks still run";
  // The flag is used up by now, so 6 minutes against the limit of 5 gives the ad.
  ads.SetReady(AdFormat::Rewarded);
  AwayFor(6 * 60);
  EXPECT_TRUE(AnyOnFocusAd());
}

TEST_F(GameManagerPauseTest, FocusGainChecksDailyPrizeAndCloudAfterTheirTimesAway) {
  // Both limits are in minutes: 9 minutes away is under both, 11 passes only the cloud limit of
  // 10, and 31 passes the prize limit of 30 as well.
  Manager().onFocusDailyPrizeTime = 30;
  Manager().onFocusCloudSaveCheckTime = 10;
  const int prize = Gui().dailyPrizeAsks;
  const int cloud = CloudChecks();
  AwayFor(9 * 60);
  EXPECT_EQ(Gui().dailyPrizeAsks, prize);
  EXPECT_EQ(CloudChecks(), cloud);
  AwayFor(11 * 60);
  EXPECT_EQ(Gui().dailyPrizeAsks, prize);
  EXPECT_EQ(CloudChecks(), cloud + 1);
  AwayFor(31 * 60);
  EXPECT_EQ(Gui().dailyPrizeAsks, prize + 1);
}

TEST_F(GameManagerPauseTest, EveryFocusLossSavesAllRecords) {
  Manager().SetCoins(4321);
  world.SendApplicationFocus(false);
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 4321);
  // The state changes before the coins do, so 77 can reach the store only if a focus loss in the
  // menu saves too.
  Manager().SetGameState(thunk::GameState::Menu);
  Manager().SetCoins(77);
  world.SendApplicationFocus(false);
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 77) << "also in the menu";
}

TEST_F(GameManagerPauseTest, QuitSavesAllRecords) {
  Manager().SetCoins(555);
  world.SendApplicationQuit();
  EXPECT_EQ(StoredRecord("save1").value("coins", 0), 555);
}

TEST_F(GameManagerPauseTest, LockedPauseNeitherEndsTheSessionNorOpensThePauseWindow) {
  // State 38 is far enough along for the pause window; at 31, in the next test, a pause still ends
  // the session but opens no window.
  SetOnboardingState(38);
  const int sessions = SessionEnds();
  // The lock covers a single pause: the first one is ignored and clears it, so the pause after the
  // resume has its full effect.
  Manager().LockPause = true;
  world.SendApplicationPause(true);
  EXPECT_EQ(SessionEnds(), sessions);
  EXPECT_FALSE(Gui().pausePopUpOpen);
  EXPECT_FALSE(Manager().LockPause) << "every pause clears the lock";
  world.SendApplicationPause(false);

  // These 177 frames bring the total to 180, and at 59 frames a second 180 / 59 = 3.05, reported
  // as 3.
  Frames(59 * 3);
  world.SendApplicationPause(true);
  EXPECT_EQ(SessionEnds(), sessions + 1);
  EXPECT_EQ(RecordingAttributionDevice::Parameter(*attribution.Last("sesend"), "real_session_time"), "3")
      << "180 frames since the program started";
  EXPECT_TRUE(Gui().pausePopUpOpen);
}

TEST_F(GameManagerPauseTest, EarlyOnboardingPauseEndsTheSessionWithoutThePauseWindow) {
  SetOnboardingState(31);
  world.SendApplicationPause(true);
  EXPECT_FALSE(Gui().pausePopUpOpen);
  EXPECT_EQ(SessionEnds(), 1);
}

TEST_F(GameManagerPauseTest, LogsEveryPauseAndFocusChange) {
  engine::LogCapture log;
  world.SendApplicationPause(true);
  world.SendApplicationFocus(false);
  world.SendApplicationFocus(true);
  world.SendApplicationPause(false);
  EXPECT_EQ(log.Count("pause True"), 1);
  EXPECT_EQ(log.Count("focus False"), 1);
  EXPECT_EQ(log.Count("focus True"), 1);
  EXPECT_EQ(log.Count("pause False"), 1);
}

class GameManagerNoConsentTest : public test::GameSceneTest {};

TEST_F(GameManagerNoConsentTest, BeforeConsentPauseAndFocusAreOnlyLogged) {
  auto& ads = Platform().Install<RecordingAdsDevice>();
  auto& attribution = Platform().Install<thunk::platform::RecordingAttributionDevice>();
  Boot();
  thunk::AnalyticsManager::Instance()->sessionEndToken = "sesend";
  // A save set off by any of the signals would write this marker out as well, which makes it a
  // probe for all of them, the quit included.
  engine::Preferences::Main().SetString("marker", "kept");  // buffered, unsaved
  engine::LogCapture log;
  world.SendApplicationPause(true);
  world.SendApplicationFocus(false);
  engine::Clock::Main().Jump(3600);
  world.SendApplicationFocus(true);
  Frames(2);
  world.SendApplicationQuit();
  EXPECT_EQ(log.Count("pause True"), 1);
  EXPECT_EQ(log.Count("focus False"), 1);
  EXPECT_EQ(log.Count("focus True"), 1);
  EXPECT_TRUE(std::none_of(ads.Calls().begin(), ads.Calls().end(),
                           [](const RecordingAdsDevice::Call& c) { return c.placement == "OnFocusVideo"; }));
  EXPECT_EQ(attribution.Count("sesend"), 0);
  // Reopening the file drops the values held in memory, so HasKey then answers from what was
  // really written.
  engine::Preferences::Main().Close();
  engine::Preferences::Main().Open(dir.File("prefs.sqlite"));
  EXPECT_FALSE(engine::Preferences::Main().HasKey("marker")) << "nothing was saved";
}

class SessionTimeTest : public test::GameSceneTest {};

TEST_F(SessionTimeTest, SessionSecondsRoundHalvesToEven) {
  StoreReturningPlayer();
  Boot(0);
  struct Case {
    // Quarters are exact in binary, so the halves are true ties: 2.5 gives 2, 3.5 gives 4, 4.5
    // gives 4 and 5.5 gives 6, while 2.75 simply rounds up to 3.
    int quarters;  // game clock in quarter seconds
    int seconds;
  };
  int elapsed = 0;
  for (Case c : {Case{10, 2}, Case{11, 3}, Case{14, 4}, Case{18, 4}, Case{22, 6}}) {
    // The session clock runs on between cases, so just the difference is played, such as one frame
    // from 10 to 11. The cases must therefore stay in rising order.
    Frames(c.quarters - elapsed, 0.25);
    elapsed = c.quarters;
    EXPECT_EQ(Manager().GetCurrentSessionTime(), c.seconds) << c.quarters / 4.0;
  }
}

TEST_F(SessionTimeTest, PlayTimeReadEveryFrameLosesNoFraction) {
  StoreReturningPlayer();
  Boot(0);
  const int start = Manager().DataU9().allGameTime;
  for (int i = 0; i < 59 * 10; ++i) {
    Frames(1);
    // One frame is 1/59 of a second. If a read threw away the part below a whole second, 590 reads
    // would add nothing instead of 10.
    Manager().GetAllGameTime();
  }
  EXPECT_EQ(Manager().GetAllGameTime() - start, 10);
}

}  // namespace
