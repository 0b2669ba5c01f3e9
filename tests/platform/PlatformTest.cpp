/*
 * Checks which platform a world sees and what its devices answer. A world with no platform of its
 * own falls back to one shared set of null devices, while Platform::Of adds a platform to a world
 * and Install or Set changes single devices in it. Platform::Current follows the world last made
 * current, so both tests call MakeCurrent before asking.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/Platform.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingHttpDevice.h"

namespace {

using thunk::platform::AdFormat;
using thunk::platform::HttpAnswer;
using thunk::platform::Platform;
using thunk::platform::Progress;

class PlatformTest : public test::WorldTest {};

TEST_F(PlatformTest, AWorldWithoutAPlatformSeesNullTwinsThatAnswerAsNoServiceWould) {
  world.MakeCurrent();
  Platform& shared = Platform::Current();
  EXPECT_EQ(world.GetSystem<Platform>(), nullptr) << "asking adds nothing to the world";
  shared.Ads().Initialize();
  EXPECT_FALSE(shared.Ads().IsInitialized());
  shared.Ads().Load(AdFormat::Rewarded, "843501e19ae4c554");
  EXPECT_FALSE(shared.Ads().IsReady(AdFormat::Rewarded, "843501e19ae4c554"));
  const int request = shared.Http().Send({.url = "https://www.example.com/"});
  // Even a request that cannot succeed gets a positive id, so a caller polls it like any other and
  // learns of the failure there.
  EXPECT_GT(request, 0);
  EXPECT_EQ(shared.Http().Poll(request).state, HttpAnswer::State::NoNetwork);
  EXPECT_EQ(shared.Attribution().PollAdvertisingId().progress, Progress::Failed);
  shared.RemoteConfig().SetDefaults({{"StoreVersion", "0"}});
  shared.RemoteConfig().Fetch();
  EXPECT_EQ(shared.RemoteConfig().PollFetch(), Progress::Failed);
  EXPECT_EQ(shared.RemoteConfig().Value("StoreVersion"), "0") << "the defaults stay readable";
  EXPECT_EQ(shared.CloudStorage().PollSignIn().progress, Progress::Failed);
  EXPECT_EQ(shared.GamesService().PollSignIn().progress, Progress::Failed);
  EXPECT_FALSE(shared.Push().PollMessage().has_value());
  EXPECT_FALSE(shared.Share().Share({.text = "record"}).shared);
  EXPECT_FALSE(shared.Browser().OpenUrl("https://www.example.com/"));
}

TEST_F(PlatformTest, InstalledDevicesServeTheirWorldUntilTheNullTwinIsPutBack) {
  world.MakeCurrent();
  Platform& shared = Platform::Current();
  // Of creates the platform on its first call for a world and answers the same one afterwards,
  // unlike Current, which adds nothing.
  Platform& platform = Platform::Of(world);
  EXPECT_NE(&platform, &shared) << "a platform added after an ask is seen at the next";
  EXPECT_EQ(&Platform::Of(world), &platform) << "one platform per world";
  EXPECT_EQ(&Platform::Current(), &platform);

  auto& ads = platform.Install<thunk::platform::RecordingAdsDevice>();
  auto& http = platform.Install<thunk::platform::RecordingHttpDevice>();
  EXPECT_EQ(&Platform::Current().Ads(), &ads);
  const int request = Platform::Current().Http().Send({.url = "https://www.example.org/"});
  // The recording device leaves a request pending until the test supplies the answer, so both
  // states can be seen in a fixed order.
  EXPECT_EQ(Platform::Current().Http().Poll(request).state, HttpAnswer::State::Pending);
  http.Answer(request, {.state = HttpAnswer::State::Answered, .status = 200, .body = "ok"});
  EXPECT_EQ(Platform::Current().Http().Poll(request).body, "ok");

  {
    engine::World other;
    other.MakeCurrent();
    EXPECT_EQ(&Platform::Current(), &shared) << "another world without one sees the shared twins";
    Platform& second = Platform::Of(other);
    EXPECT_EQ(&Platform::Current(), &second);
    // Switches back before the inner world is destroyed at the end of the scope, so the current
    // world is never a destroyed one.
    world.MakeCurrent();
    EXPECT_EQ(&Platform::Current(), &platform);
  }

  Platform::Current().Ads().Initialize();
  EXPECT_TRUE(ads.IsInitialized());
  // The null pointer carries its type because that type selects which device is replaced.
  platform.Set(std::unique_ptr<thunk::platform::AdsDevice>());
  EXPECT_FALSE(platform.Ads().IsInitialized()) << "the null twin is back";
}

}  // namespace
