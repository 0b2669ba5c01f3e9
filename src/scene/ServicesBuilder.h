#pragma once
// The settings of the games service, push messaging and sharing ("SocialHelper",
// "PushMessagingControl", "ScreenShooter" and "PushNotificationManager" in
// data/Scene/MainScene.json).
#include "engine/json/JsonFwd.h"

namespace thunk {
class PushMessagingControl;
class PushNotificationManager;
class ScreenShooter;
class SocialHelper;
}  // namespace thunk

namespace thunk::scene {

void ConfigureSocialHelper(const engine::Json& tuning, SocialHelper& social);
void ConfigurePushMessaging(const engine::Json& tuning, PushMessagingControl& push);
void ConfigureSharing(const engine::Json& tuning, ScreenShooter& shooter);
void ConfigureReminders(const engine::Json& tuning, PushNotificationManager& reminders);

}  // namespace thunk::scene
