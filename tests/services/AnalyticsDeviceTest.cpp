/*
 * Checks what the game reports to its analytics and attribution devices, and how the advertising
 * id travels back from the attribution device. Recording devices replace the platform's own in the
 * fixture's constructor, before a test boots the scene, so events sent during start-up are
 * captured too. Each test stores player records, boots, runs frames and then reads the recorded
 * events or the game manager's state. A second fixture leaves the attribution device out to check
 * the game without one.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "play/Generator.h"
#include "services/AnalyticsManager.h"
#include "services/CloudSaveWrapper.h"

namespace {

using thunk::platform::EventValue;
using thunk::platform::RecordingAttributionDevice;

class AnalyticsDeviceTest : public test::GameSceneTest {
 protected:
  AnalyticsDeviceTest()
      : analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()),
        attribution(Platform().Install<RecordingAttributionDevice>()) {}
  thunk::platform::RecordingAnalyticsDevice& analytics;
  RecordingAttributionDevice& attribution;
};

TEST_F(AnalyticsDeviceTest, ThrowEventsCarryTheFiveBaseParametersOfThatMoment) {
  // The records must be in place before the boot, since the expected values below come from them.
  StoreRecord("save1", {{"coins", 250}, {"noAds", true}, {"allWeapons", {3, 7, 9}}, {"swipeTutor", true}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save10", {{"allThrows", 40}, {"allSuccesfullSticks", 31}});
  StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
  Boot();
  Manager().generator->mode = thunk::GameMode::Endless;
  Manager().SetThrows();
  ASSERT_EQ(analytics.LastName(), "ArcadeModeThrowKnife");
  const auto& p = analytics.Events().back().parameters;
  // A wrong count ends the test here, before the loop indexes p[i].
  ASSERT_EQ(p.size(), 5u);
  const std::string names[] = {"GoldAmount", "NoAdsStatus", "KnifesAvalible", "AllThrowKnife",
                               "AllThrowKnifeStickedSuccesfull"};
  // The throw just made is already counted: 40 stored throws become 41, while the 31 sticks stay.
  // Three stored weapons are reported as 4.
  const EventValue values[] = {int64_t{250}, std::string("true"), int64_t{4}, int64_t{41}, int64_t{31}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(p[i].name, names[i]);
    EXPECT_EQ(p[i].value, values[i]) << names[i];
  }
}

TEST_F(AnalyticsDeviceTest, TheAdvertisingIdReachesTheCloudSaveOnlyWhenTheDeviceAnswers) {
  StoreReturningPlayer();
  Boot();
  EXPECT_EQ(attribution.advertisingIdRequests, 1) << "asked at start";
  Frames(30);
  EXPECT_EQ(Manager().AdvertisingID(), "");
  attribution.advertisingId = "a1b2-c3";
  Frames(1);
  EXPECT_EQ(Manager().AdvertisingID(), "a1b2-c3");
  EXPECT_EQ(Manager().cloudSaveWrapper->idfa, "a1b2-c3");
}

TEST_F(AnalyticsDeviceTest, TheUserStatusEventCarriesTheSuperProperties) {
  StoreReturningPlayer(321);
  thunk::AnalyticsManager* manager = nullptr;
  // No frame runs yet, which leaves time to set the token before the event goes out.
  Boot(0);
  manager = thunk::AnalyticsManager::Instance();
  manager->userStatusToken = "usrsts";
  Frames(1);  // the game manager's start sends it
  const auto* event = attribution.Last("usrsts");
  ASSERT_NE(event, nullptr);
  std::string names;
  for (const auto& [name, value] : event->callbackParameters) names += name + " ";
  EXPECT_EQ(names, "total_knives hard_balance session_time in_game_time ad_views is_active_subscriber cspid ");
  EXPECT_EQ(RecordingAttributionDevice::Parameter(*event, "hard_balance"), "321");
  EXPECT_EQ(RecordingAttributionDevice::Parameter(*event, "total_knives"), "1");
  EXPECT_EQ(RecordingAttributionDevice::Parameter(*event, "is_active_subscriber"), "0");
}

class NoAttributionServiceTest : public test::GameSceneTest {};

TEST_F(NoAttributionServiceTest, TheNullDeviceNeverReportsAnAdvertisingId) {
  StoreReturningPlayer();
  Boot();
  // Far more frames than the single one that delivers an answered id in the test above.
  Frames(120);
  EXPECT_EQ(Manager().AdvertisingID(), "");
  EXPECT_EQ(Manager().cloudSaveWrapper->idfa, "");
}

}  // namespace
