/*
 * Overlays tuning values from the scene data on service objects that already exist. Each function
 * passes the field's present value as the fallback of its lookup, so a missing key leaves the
 * service's own default in place. The functions share no state and may be called in any order.
 */
#include "scene/ServicesBuilder.h"

#include "engine/json/Json.h"
#include "services/PushMessagingControl.h"
#include "services/PushNotificationManager.h"
#include "services/ScreenShooter.h"
#include "services/SocialHelper.h"

namespace thunk::scene {

void ConfigureSocialHelper(const engine::Json& tuning, SocialHelper& social) {
  // Tuning that holds only leaderboardIdZen replaces that id and keeps the other three.
  social.leaderboardIdZen = tuning.value("leaderboardIdZen", social.leaderboardIdZen);
  social.leaderboardIdCabin = tuning.value("leaderboardIdCabin", social.leaderboardIdCabin);
  social.leaderboardIdSequoia = tuning.value("leaderboardIdSequoia", social.leaderboardIdSequoia);
  social.leaderboardIdTarget = tuning.value("leaderboardIdTarget", social.leaderboardIdTarget);
}

void ConfigurePushMessaging(const engine::Json& tuning, PushMessagingControl& push) {
  push.maxReward = tuning.value("maxReward", push.maxReward);
}

void ConfigureSharing(const engine::Json& tuning, ScreenShooter& shooter) {
  shooter.appPageUrl = tuning.value("appPageUrl", shooter.appPageUrl);
}

void ConfigureReminders(const engine::Json& tuning, PushNotificationManager& reminders) {
  reminders.title = tuning.value("title", reminders.title);
}

}  // namespace thunk::scene
