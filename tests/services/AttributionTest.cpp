/*
 * Checks the attribution events: their parameters, the refusal of a bad token and the sending of a
 * one-time event. The fixture installs recording devices for attribution, analytics and remote
 * config before the scene boots. Tests change the game's state or the server's values, trigger an
 * event and read it back from the recording. Since the analytics manager is reached through its
 * instance, the helpers need a booted scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "services/AnalyticsManager.h"
#include "doubles/RecordingCloudSaveService.h"
#include "services/CloudSaveService.h"
#include "services/RemoteConfigControl.h"

namespace {

using thunk::platform::RecordingAttributionDevice;

class AttributionTest : public test::GameSceneTest {
 protected:
  AttributionTest()
      : attribution(Platform().Install<RecordingAttributionDevice>()),
        analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()),
        remote(Platform().Install<thunk::platform::RecordingRemoteConfigDevice>()) {}
  thunk::AnalyticsManager& Manager2() { return *thunk::AnalyticsManager::Instance(); }
  // The super properties of a fresh user-status event, as name=value texts.
  std::vector<std::string> SuperProperties() {
    // Every call sends another event, so the values are those of this moment and the recorded
    // event count grows. An empty result means that no event with this token was recorded.
    Manager2().TrackUserStatusAttribution();
    const auto* event = attribution.Last(Manager2().userStatusToken);
    std::vector<std::string> out;
    if (event)
      for (const auto& [name, value] : event->callbackParameters) out.push_back(name + "=" + value);
    return out;
  }
  RecordingAttributionDevice& attribution;
  thunk::platform::RecordingAnalyticsDevice& analytics;
  thunk::platform::RecordingRemoteConfigDevice& remote;
};

TEST_F(AttributionTest, TheSuperPropertiesComeInOrderWithTheirCurrentValues) {
  StoreReturningPlayer(321);
  StoreRecord("save10", {{"allGameTime", 1000}});
  Boot();
  EXPECT_EQ(Manager2().userStatusToken, "u4st8s") << "the scene's token passed its check";
  // The stored 1000 seconds plus these five give in_game_time=1005, while session_time counts the
  // five alone.
  Frames(59 * 5);  // five seconds of play
  EXPECT_EQ(SuperProperties(), (std::vector<std::string>{"total_knives=1", "hard_balance=321", "session_time=5",
                                                         "in_game_time=1005", "ad_views=0", "is_active_subscriber=0",
                                                         "cspid="}))
      << "no cloud id before registration";
  EXPECT_EQ(Manager().DataU9().allGameTime, 1005) << "reading the time adds it to the stored total";
  Manager().PremiumActivated = true;
  EXPECT_EQ(SuperProperties()[5], "is_active_subscriber=1");
  // Premium goes off again so that the next check shows the club flag being enough by itself.
  Manager().PremiumActivated = false;
  Manager().ProfessionalClubActivated = true;
  Recorded<test::RecordingCloudSaveService>(Manager().cloudSaveService.Get()).SetPrimaryId("cs-42");
  const auto club = SuperProperties();
  EXPECT_EQ(club[5], "is_active_subscriber=1");
  EXPECT_EQ(club[6], "cspid=cs-42");
}

TEST_F(AttributionTest, AnEventWhoseTokenWasRefusedIsNotSent) {
  StoreReturningPlayer();
  Boot();
  // The boot may already have sent events, so the checks count from here.
  const size_t before = attribution.Events().size();
  // Eight characters with capitals are refused, while the six lower-case letters and digits set
  // further down are accepted.
  Manager2().questToken = "TOOLONG7";
  Manager2().TrackQuestAttribution(3, "complete");
  EXPECT_EQ(attribution.Events().size(), before);
  Manager2().questToken = "r8qs6t";
  Manager2().TrackQuestAttribution(3, "complete");
  ASSERT_EQ(attribution.Events().size(), before + 1);
  EXPECT_EQ(RecordingAttributionDevice::Parameter(attribution.Events().back(), "quest"), "3");
  EXPECT_EQ(RecordingAttributionDevice::Parameter(attribution.Events().back(), "result"), "complete");
}

TEST_F(AttributionTest, ThePredictedEventGoesOnceOverThreeFetches) {
  StoreReturningPlayer();
  Boot();
  // Set before the first fetch ends, so all three fetches bring "true" and a single event can't be
  // explained by a missing value.
  remote.SetServerValue("PredictedRewardedVideoSessionTarget", "true");
  auto* control = thunk::ServiceProvider::RemoteConfigControl();
  for (int fetch = 0; fetch < 3; ++fetch) {
    // The first round ends the fetch that the boot began; the later rounds have to start their
    // own.
    if (fetch > 0) control->FetchRemoteConfig();
    remote.EndFetch(true);
    Frames(1);
  }
  EXPECT_EQ(remote.activations, 3);
  EXPECT_EQ(attribution.Count(Manager2().predictedVideoTargetToken), 1);
  int sent = 0;
  // Adds 1 for each event of this name, as a true comparison counts as 1.
  for (const auto& e : analytics.Events()) sent += e.name == "PredictedRewardedVideoSessionTarget";
  EXPECT_EQ(sent, 1) << "with its analytics twin";
  EXPECT_TRUE(Manager().pdCollector->playerDataU10.sendPredictedRewardedVideoSessionTarget);
}

}  // namespace
