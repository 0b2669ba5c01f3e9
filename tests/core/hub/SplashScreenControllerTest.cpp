/*
 * Boots the game scene and steps it frame by frame to check when the splash screen lifts and what
 * has happened by then. Recording devices and doubles stand in for the network, the ads, the cloud
 * save and the quests, so a test can hold one of them back or count its calls. Devices are
 * installed and the returning player is stored before the boot, and flags on the manager are set
 * after it. Time is the world's unscaled clock, so the expected moments are clock readings and not
 * real waiting.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "core/hub/SplashScreenController.h"
#include "engine/object/GameObject.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingHttpDevice.h"
#include "doubles/RecordingCloudSaveWrapper.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "doubles/RecordingRequestIdfaModule.h"
#include "progression/DailyQuestsControl.h"
#include "screens/FirstDateModule.h"
#include "services/AdsManager.h"
#include "services/CloudSaveWrapper.h"
#include "services/InternetConnectionModule.h"
#include "services/RequestIdfaModule.h"

namespace {

using thunk::SplashScreenController;

class SplashScreenControllerTest : public test::GameSceneTest {
 protected:
  SplashScreenController& Splash() { return *Manager().splashScreenController; }
  // Steps single frames until the splash completes or limit seconds have passed; returns
  // the frame clock at completion (or -1).
  double RunUntilCompleted(double limit, double dt = 1.0 / 59) {
    // The limit is a reading of the clock since the world began, not a span from the call, so
    // callers add their own starting time to it.
    while (world.GetTime().unscaledTime < limit) {
      Frames(1, dt);
      if (Splash().Completed()) return world.GetTime().unscaledTime;
    }
    return -1;
  }
};

TEST_F(SplashScreenControllerTest, SteadyFrameGateOpensOnlyAfterABlockOfFastFrames) {
  Boot(0);
  // The gate judges whole blocks of 120 frames. The slow block fails on its mean, and the fast one
  // counts only with its last frame: 119 are not enough, one more opens it.
  Frames(120, 0.03);
  EXPECT_FALSE(Splash().IsGameNotLag()) << "a mean of 0.03 s";
  Frames(119);
  EXPECT_FALSE(Splash().IsGameNotLag()) << "the second block is not complete";
  Frames(1);
  EXPECT_TRUE(Splash().IsGameNotLag());
}

TEST_F(SplashScreenControllerTest, LiftsExactlyAtTheMaximumTimeWhenTheCloudSaveIsNeverReady) {
  auto& http = Platform().Install<thunk::platform::RecordingHttpDevice>();
  Platform().online.server = "https://server.test";  // something for the probe to ask
  Boot(0);
  // With the save held back, only the maximum time can end the wait.
  Manager().cloudSaveWrapper->SetReady(false);
  double waitStart = -1;
  while (waitStart < 0 && world.GetTime().unscaledTime < 5) {
    Frames(1);
    // The clock at the first request marks the start of the wait, which the lift is measured from.
    if (http.Requests().size() == 1) waitStart = world.GetTime().unscaledTime;
  }
  ASSERT_GE(waitStart, 1.0) << "the probe starts one second in";
  http.Answer(1, {.state = thunk::platform::HttpAnswer::State::NoNetwork});
  Frames(2);
  EXPECT_EQ(http.Requests().size(), 2u) << "not the fast probe: a failed try is followed by another";
  const double max = Splash().maxSplashScreenTime;
  const double lifted = RunUntilCompleted(waitStart + max + 1);
  ASSERT_GT(lifted, 0);
  EXPECT_GE(lifted - waitStart, max - 1e-6);
  // The lower bound rules out an early lift, and this one a lift a whole frame late. The small
  // tolerance absorbs rounding in the summed frame times.
  EXPECT_LT(lifted - waitStart, max + 1.0 / 59 - 1e-6) << "on the first frame at the maximum time";
  EXPECT_FALSE(Splash().splashScreenGo->ActiveSelf());
}

TEST_F(SplashScreenControllerTest, EarlyOnboardingDoesNotWaitForTheAdService) {
  Boot(0);  // a new player, onboarding state 0; no ad service on the desktop
  const double lifted = RunUntilCompleted(10);
  ASSERT_GT(lifted, 0);
  // The wait starts about one second in, so a wait that ran out would end near 1 + maximum.
  // Lifting a full second before that shows that something other than the time limit ended it.
  EXPECT_LT(lifted, 1 + Splash().maxSplashScreenTime - 1) << "lifted as soon as the frame rate was steady";
}

TEST_F(SplashScreenControllerTest, ReturningPlayerWaitsForTheAdServiceUpToTheMaximum) {
  StoreReturningPlayer();
  Boot(0);
  const double lifted = RunUntilCompleted(20);
  // A run that never completes returns -1 and fails here too.
  EXPECT_GE(lifted, 1 + Splash().maxSplashScreenTime - 1e-6);
}

TEST_F(SplashScreenControllerTest, ReturningPlayerWithTheAdServiceUpLiftsEarly) {
  StoreReturningPlayer();
  Platform().Install<thunk::platform::RecordingAdsDevice>();
  Boot(0);
  const double lifted = RunUntilCompleted(20);
  ASSERT_GT(lifted, 0);
  EXPECT_LT(lifted, 1 + Splash().maxSplashScreenTime - 1);
}

int QuestDraws() {
  return test::GameSceneTest::Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance())
      .setQuestsCalls;
}

// Checks, when play goes back to the menu, what the splash has done so far.
struct RestoreOrder {
  thunk::GameManager* manager = nullptr;
  bool checked = false;
  bool stateAppliedFirst = false;
  bool questsStillWaiting = false;
  bool splashStillUp = false;
  void OnMenu() {
    checked = true;
    // Each flag is a snapshot taken inside the menu event, because the end state alone could not
    // tell which step came first.
    stateAppliedFirst = test::GameSceneTest::Recorded<test::RecordingCloudSaveWrapper>(manager->cloudSaveWrapper.Get())
                            .stateDataApplied == 1;
    questsStillWaiting = QuestDraws() == 0;
    splashStillUp = !manager->splashScreenController->Completed() &&
                    manager->splashScreenController->splashScreenGo->ActiveSelf();
  }
};

TEST_F(SplashScreenControllerTest, PendingRestoreRunsBeforeTheQuestsAndTheSplashHides) {
  StoreReturningPlayer();
  Platform().Install<thunk::platform::RecordingAdsDevice>();
  Boot(0);
  Manager().NeedCloudRestore = true;
  RestoreOrder order{&Manager()};
  thunk::EventManager::onMenu.Add(&order, &RestoreOrder::OnMenu);
  ASSERT_GT(RunUntilCompleted(20), 0);
  thunk::EventManager::onMenu.Remove(&order, &RestoreOrder::OnMenu);
  EXPECT_TRUE(order.checked) << "play went back through the menu";
  EXPECT_TRUE(order.stateAppliedFirst);
  EXPECT_TRUE(order.questsStillWaiting);
  EXPECT_TRUE(order.splashStillUp);
  EXPECT_FALSE(Manager().NeedCloudRestore);
  // None at the menu and one now: the draw came after the restore.
  EXPECT_EQ(QuestDraws(), 1);
  EXPECT_EQ(Recorded<test::RecordingRequestIdfaModule>(Manager().requestIdfaModule.Get()).checks, 1);
}

}  // namespace
