/*
 * Checks when fetched values take effect, using a recording device in place of a real fetch. The
 * device is installed and the event subscribed before Boot, which starts the fetch; a test then
 * stages server values, ends the fetch by hand with EndFetch and steps a frame for the result to
 * arrive. Values written with SetActivated skip the fetch and test only how the collector reads
 * text.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"

namespace {

struct FetchCounter {
  int fetched = 0;
  void OnFetched() { ++fetched; }
};

class RemoteConfigTest : public test::GameSceneTest {
 protected:
  RemoteConfigTest() : remote(Platform().Install<thunk::platform::RecordingRemoteConfigDevice>()) {}
  void SetUp() override {
    thunk::EventManager::OnRemoteConfigFetched.Add(&counter, &FetchCounter::OnFetched);
    Boot();
  }
  void TearDown() override { thunk::EventManager::OnRemoteConfigFetched.Remove(&counter, &FetchCounter::OnFetched); }
  thunk::RemoteConfigPropertiesCollectorModule& Values() { return *Manager().rcPropertiesCollector; }

  thunk::platform::RecordingRemoteConfigDevice& remote;
  FetchCounter counter;
};

TEST_F(RemoteConfigTest, StartFetchesAndASuccessActivatesTheValuesAndAnnouncesThem) {
  EXPECT_EQ(remote.fetches, 1);
  EXPECT_EQ(remote.Default("BoomInterstitialData"), R"({"skipContinueCountValue":3,"skipAdsRewardCountValue":3})");
  remote.SetServerValue("OnFocusAdsTime", "0");
  remote.SetServerValue("InstallRewardKnifeNumber", "12");
  Frames(30);
  // Staged server values stay out of sight until the fetch ends and they are activated.
  EXPECT_EQ(Values().OnFocusAdsTime(), 5) << "the default while the fetch runs";
  EXPECT_EQ(counter.fetched, 0);
  remote.EndFetch(true);
  Frames(1);
  EXPECT_EQ(counter.fetched, 1);
  EXPECT_EQ(remote.activations, 1);
  EXPECT_EQ(Values().OnFocusAdsTime(), 0);
  EXPECT_EQ(Values().InstallRewardKnifeNumber(), 12);
  EXPECT_EQ(Values().ClimbReviveAvailableHeight(), 10) << "no remote value: the default";
  Frames(30);
  EXPECT_EQ(counter.fetched, 1);
}

TEST_F(RemoteConfigTest, AFailedFetchIsNotRetriedAndKeepsTheDefaults) {
  remote.SetServerValue("OnFocusAdsTime", "0");
  remote.EndFetch(false);
  // 59 * 3 = 177 frames, about three seconds, in which a retry would raise the fetch count.
  Frames(59 * 3);
  EXPECT_EQ(remote.fetches, 1);
  EXPECT_EQ(counter.fetched, 0);
  EXPECT_EQ(Values().OnFocusAdsTime(), 5);
}

TEST_F(RemoteConfigTest, ValuesThatAreNotWholeNumbersFallBackToTheDefault) {
  // In turn: no text, no digits, a fraction, a trailing space and a number too large for 32 bits.
  // The whole text has to be a number, so "7 " does not count as 7.
  for (const char* text : {"", "abc", "5.5", "7 ", "99999999999"}) {
    remote.SetActivated("ClimbReviveAvailableHeight", text);
    EXPECT_EQ(Values().ClimbReviveAvailableHeight(), 10) << '"' << text << '"';
  }
  // A negative whole number is returned as it stands: the collector applies no range when it
  // reads.
  remote.SetActivated("ClimbReviveAvailableHeight", "-4");
  EXPECT_EQ(Values().ClimbReviveAvailableHeight(), -4);
}

}  // namespace
