/*
 * Checks reminders at two depths. The first test records the calls made to the notification
 * device, the second the system commands that the desktop device builds from such calls. In both
 * the device is installed before Boot, because the launch itself cancels earlier reminders and
 * that must come first.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/hub/ServiceProvider.h"
#include "platform/DesktopNotifications.h"
#include "platform/RecordingLocalNotificationsDevice.h"
#include "services/PushNotificationManager.h"

namespace {

using thunk::PushNotificationManager;

class RemindersTest : public test::GameSceneTest {};

TEST_F(RemindersTest, ALaunchCancelsEarlierRemindersBeforeAnyNewOneAndEachCallerHasItsOwnId) {
  auto& notifications = Platform().Install<thunk::platform::RecordingLocalNotificationsDevice>();
  StoreReturningPlayer();
  Boot(2);
  PushNotificationManager& reminders = *thunk::ServiceProvider::PushNotificationManager();
  reminders.GachaShedule(1800, "The chest is ready!");
  reminders.GachaShedule(13 * 60, "Videos are back!", PushNotificationManager::kVideoReminderId);
  // The call without an id uses 0 and the video reminder 1, so neither replaces the other.
  EXPECT_EQ(notifications.calls, (std::vector<std::string>{"cancel all", "schedule 0", "schedule 1"}));
  const thunk::platform::LocalNotification& video = notifications.scheduled[1];
  EXPECT_EQ(video.title, "Thunk");
  EXPECT_EQ(video.text, "Videos are back!");
  EXPECT_EQ(video.delaySeconds, 780);
  EXPECT_EQ(video.largeIcon, "app_icon");
  EXPECT_TRUE(video.light);
  EXPECT_FALSE(video.sound || video.vibrate);
}

// Through the hosts' device and a recording command runner: the 13-minute reminder is a
// 780 s user timer of the game's --notify with the title, text and icon.
TEST_F(RemindersTest, ThirteenMinutesAreATimerOf780Seconds) {
  std::vector<std::vector<std::string>> commands;
  Platform().Install<thunk::platform::DesktopNotifications>(
      [&](const std::vector<std::string>& argv) {
        // Commands are recorded instead of run, and report success. Only the question about the
        // system's state gets an answer in text; the size check comes first because shorter
        // commands have no third word.
        commands.push_back(argv);
        return thunk::platform::CommandResult{0, argv.size() > 2 && argv[2] == "is-system-running" ? "running\n" : ""};
      },
      "/usr/games/thunk", "/usr/share/thunk/data");
  StoreReturningPlayer();
  Boot(2);
  // Stops the test before index 1 is read from a list that is too short.
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[1], (std::vector<std::string>{"systemctl", "--user", "stop", "thunk-reminder-*.timer"}))
      << "the launch cancels first";
  thunk::ServiceProvider::PushNotificationManager()->GachaShedule(13 * 60, "Videos are back!",
                                                                    PushNotificationManager::kVideoReminderId);
  // The delay is 13 * 60 = 780 seconds. The unit name ends in the reminder's id, 1, and so fits
  // the pattern that the launch stops; the icon's path is the data folder given above plus the
  // icon's name.
  const std::vector<std::string> expected = {
      "systemd-run", "--user", "--on-active=780", "--unit=thunk-reminder-1", "--timer-property=AccuracySec=1s",
      "--collect", "/usr/games/thunk", "--notify", "--title", "Thunk", "--text", "Videos are back!", "--icon",
      "/usr/share/thunk/data/app_icon.png"};
  EXPECT_EQ(commands.back(), expected);
}

}  // namespace
