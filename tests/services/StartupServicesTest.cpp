/*
 * Counts what starting the game asks of the ad, attribution, HTTP and remote config services.
 * Recording devices for the four are installed in the constructor, before Boot, and they only note
 * the calls, so the probe and the fetch stay unanswered for the whole test. The returning player's
 * start is then compared with that of a new player, whose ad service has to wait.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "platform/RecordingHttpDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "services/AdsManager.h"

namespace {

// What a start-up asks of the phone's services, with every device recording.
class StartupServicesTest : public test::GameSceneTest {
 protected:
  // The members are initialised in the order of their declaration below, so the two lists should
  // be kept in step.
  StartupServicesTest()
      : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()),
        attribution(Platform().Install<thunk::platform::RecordingAttributionDevice>()),
        http(Platform().Install<thunk::platform::RecordingHttpDevice>()),
        remote(Platform().Install<thunk::platform::RecordingRemoteConfigDevice>()) {
    Platform().online.server = "https://server.test";
  }
  int Initializes() const {
    int n = 0;
    for (const auto& c : ads.Calls()) n += c.method == "Initialize";
    return n;
  }
  thunk::platform::RecordingAdsDevice& ads;
  thunk::platform::RecordingAttributionDevice& attribution;
  thunk::platform::RecordingHttpDevice& http;
  thunk::platform::RecordingRemoteConfigDevice& remote;
};

TEST_F(StartupServicesTest, AReturningPlayersStartAsksEachServiceOnce) {
  StoreReturningPlayer();
  Boot();
  EXPECT_EQ(Initializes(), 1) << "past the onboarding the ad service starts with the scene";
  EXPECT_TRUE(Manager().adsManager->Inited());
  EXPECT_EQ(attribution.advertisingIdRequests, 1);
  EXPECT_EQ(attribution.Events().size(), 1u) << "the user status";
  EXPECT_EQ(remote.fetches, 1);
  EXPECT_TRUE(http.Requests().empty()) << "the probe waits a second";
  // Sixty frames take the scene past the probe's one-second wait.
  Frames(60);
  ASSERT_EQ(http.Requests().size(), 1u);
  EXPECT_EQ(http.Requests()[0].request.method, thunk::platform::HttpRequest::Method::Head);
  EXPECT_EQ(http.Requests()[0].request.url, "https://server.test/healthcheck/") << "by default only our server";
  // 590 more frames, about ten seconds, in which the same counts show that unanswered requests are
  // not repeated.
  Frames(59 * 10);
  EXPECT_EQ(Initializes(), 1);
  EXPECT_EQ(attribution.advertisingIdRequests, 1);
  EXPECT_EQ(remote.fetches, 1) << "no answer yet: nothing is asked again";
  EXPECT_EQ(http.Requests().size(), 1u);
  EXPECT_FALSE(Manager().IsInternetAvaliable);
}

TEST_F(StartupServicesTest, ANewPlayersAdServiceWaitsForConsentAndTheOnboarding) {
  Boot();
  EXPECT_EQ(Initializes(), 0);
  // Consent alone is not enough: the onboarding state must be far enough as well, and this new
  // player's is not.
  Manager().GDPRPlayNow();
  EXPECT_EQ(Initializes(), 0) << "the onboarding is below state 30";
  EXPECT_FALSE(Manager().adsManager->Inited());
}

}  // namespace
