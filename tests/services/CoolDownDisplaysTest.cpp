// The weapon-video cool-down displays in the whole main scene: the pop-up's timer counts the
// stored pause with the unit words and closes itself at the end, a later change of the remote
// pause does not move it, the days form, and the reminder's whole minutes.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/RecordingLocalNotificationsDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "screens/GuiManager.h"
#include "services/PushNotificationManager.h"
#include "services/RewardVideoPause.h"
#include "services/WatchAdsLimitPopUpControl.h"
#include "services/WatchAdsLimitTimer.h"

namespace {

class CoolDownDisplaysTest : public test::GameSceneTest {
 protected:
  void SetUp() override {
    StoreReturningPlayer();
    Boot(3);
  }
  // The last limited video `minutes` ago, with a stored pause of `pause` minutes.
  void LastVideo(double minutes, int pause) {
    Manager().DataU2().nextRewardVideoWatchingMinutes = pause;
    Manager().DataU2().lastRewardVideoWatching = thunk::JsonDateTime(engine::Clock::Main().UtcNow().AddSeconds(-minutes * 60));
  }
  engine::GameObject& PopUp() { return *Manager().guiManager->popUpWatchingVideoCD; }
  engine::Text& TimerText() { return *PopUp().GetComponentInChildren<thunk::WatchAdsLimitTimer>()->timerText; }
  void Second() {
    engine::Clock::Main().Advance(1);
    Frames(59);
  }
  thunk::platform::RecordingRemoteConfigDevice& remote = Platform().Install<thunk::platform::RecordingRemoteConfigDevice>();
  thunk::platform::RecordingLocalNotificationsDevice& notifications =
      Platform().Install<thunk::platform::RecordingLocalNotificationsDevice>();
};

TEST_F(CoolDownDisplaysTest, ThePopUpCountsTheStoredPauseAndClosesItselfAtTheEnd) {
  remote.SetActivated("RewardedVideoPauseMinutes", "90");
  LastVideo(30 + 0.4 / 60, 90);  // a moment over 30 minutes ago
  Manager().guiManager->SetWatchingVideoCD();
  Frames(1);
  ASSERT_TRUE(PopUp().ActiveSelf());
  EXPECT_EQ(TimerText().GetText(), "00h:59m:59s");
  remote.SetActivated("RewardedVideoPauseMinutes", "10");  // changed after the portion ran out
  Second();
  EXPECT_EQ(TimerText().GetText(), "00h:59m:58s") << "the stored pause, not the remote one";
  // Near the end: about a second after 1 s or less is left, the pop-up closes.
  LastVideo(90 - 2.4 / 60, 90);
  Second();
  EXPECT_EQ(TimerText().GetText(), "00h:00m:01s");
  Second();
  Second();
  Frames(60);
  EXPECT_FALSE(Manager().guiManager->Live(&PopUp())) << "closed itself";
}

TEST_F(CoolDownDisplaysTest, TheTextTakesTheDaysFormFromADayOn) {
  const thunk::RewardVideoPause::Words words{"d", "h", "m", "s"};
  EXPECT_EQ(thunk::RewardVideoPause::Text(86400 + 9 * 3600 + 5 * 60 + 7, words), "1d:9h:5m:07s");
  EXPECT_EQ(thunk::RewardVideoPause::Text(23 * 3600 + 5 * 60 + 7.9, words), "23h:05m:07s");
  EXPECT_EQ(thunk::RewardVideoPause::Text(-3.02e11, words), "00h:00m:00s") << "a video never stamped";
  EXPECT_EQ(thunk::WatchAdsLimitTimer::CheckZero(9), "09");
  EXPECT_EQ(thunk::WatchAdsLimitTimer::CheckZero(10), "10");
}

TEST_F(CoolDownDisplaysTest, RemindSchedulesTheWholeMinutesLeftAndNothingOnceThePauseIsOver) {
  auto& control = *PopUp().GetComponent<thunk::WatchAdsLimitPopUpControl>();
  // A pending chest reminder stays: the video reminder has its own id.
  thunk::ServiceProvider::PushNotificationManager()->GachaShedule(3600, "chest");
  struct Case {
    double minutesAgo;
    size_t scheduled;
    double delaySeconds;
  } cases[] = {{60 - 12.2, 2, 13 * 60}, {61, 2, 13 * 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutesAgo);
    LastVideo(c.minutesAgo, 60);
    Manager().guiManager->SetWatchingVideoCD();
    Frames(1);
    control.ButtonRemind();
    ASSERT_EQ(notifications.scheduled.size(), c.scheduled) << "no reminder for a pause that is over";
    EXPECT_DOUBLE_EQ(notifications.scheduled.back().delaySeconds, c.delaySeconds);
    EXPECT_EQ(notifications.scheduled.back().text, "New weapon videos are ready! Come back and watch");
    EXPECT_EQ(notifications.scheduled.back().id, thunk::PushNotificationManager::kVideoReminderId);
    EXPECT_EQ(notifications.scheduled.front().id, thunk::PushNotificationManager::kChestReminderId)
        << "the chest's reminder is still pending";
    Frames(60);
    EXPECT_FALSE(Manager().guiManager->Live(&PopUp())) << "the pop-up closes";
  }
}

}  // namespace
