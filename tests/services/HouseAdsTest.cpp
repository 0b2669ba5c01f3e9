// The house-ad service in the whole main scene, driven by touches: a rewarded video counts
// down, pays on the frame after its close and only once; closed early it pays nothing; an
// interstitial's close button comes after 5 s; the scene stands still under the ad and hears
// the phone's focus and pause in order; the ad views land in the event log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "GameSceneFixture.h"
#include "ScreenPoint.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "platform/EventLog.h"
#include "platform/HouseAdLayer.h"
#include "platform/HouseAdsDevice.h"
#include "platform/LoggingAttributionDevice.h"
#include "progression/GoldenShopControl.h"
#include "screens/GuiManager.h"
#include "services/AdsManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsManager.h"

namespace {

using thunk::platform::HouseAdLayer;
using thunk::platform::HouseAdsDevice;

// The fixture boots the scene with the real house-ad device and an event log in the test's own
// folder. The helpers drive it as a player would, by touches and frames, and read the result back
// from the written log.
class HouseAdsTest : public test::GameSceneTest {
 protected:
  void SetUp() override {
    engine::Application::SetScreen(1080, 1920, 420);  // touches land where the canvases are laid out
    // The devices and the stored player are put in place before Boot, so the scene starts with
    // them.
    house = &Platform().Install<HouseAdsDevice>(world);
    events = &Platform().MakeEvents(dir.Path() + "/events");
    Platform().Install<thunk::platform::LoggingAttributionDevice>(*events);
    StoreReturningPlayer();
    Boot(3);
    thunk::AnalyticsManager::Instance()->sessionEndToken = "sesend";
  }
  // Press and release go in separate frames, so a tap costs two frames and what the release sets
  // off has happened on return. The helper returns void because an ASSERT leaves the function it
  // stands in.
  void Tap(const engine::GameObject& object) {
    const auto at = test::ScreenCentre(object, static_cast<float>(engine::Application::ScreenHeight()));
    ASSERT_TRUE(at.has_value()) << object.name;
    input->Queue({engine::InputEventType::Down, 0, *at, {}});
    Frames(1);
    input->Queue({engine::InputEventType::Up, 0, *at, {}});
    Frames(1);
  }
  // Frames until the service has loaded a rewarded video (its pictures decoded).
  void WaitForVideo() {
    // The check comes before the step, so an already loaded video costs no frame; after ten frames
    // the wait gives up and the next line fails.
    for (int i = 0; i < 10 && !Manager().adsModule->IsRewardedVideoLoaded(); ++i) Frames(1);
    ASSERT_TRUE(Manager().adsModule->IsRewardedVideoLoaded());
  }
  // Ends with the ad on screen, which later steps rely on when they use house->Layer() without a
  // check. The internet flag is set by hand before the bank opens.
  void OpenBankAndTapTheVideo() {
    WaitForVideo();
    Manager().IsInternetAvaliable = true;
    Manager().guiManager->ButtonGoldenShop();
    Frames(30);
    thunk::GoldenShopControl& bank = *thunk::ServiceProvider::GoldenShopControl();
    ASSERT_TRUE(bank.buttonGetCoinsReward->Interactable());
    Tap(bank.buttonGetCoinsReward->GetGameObject());
    Frames(1);
    ASSERT_NE(house->Layer(), nullptr) << "the ad is up";
  }
  // Reads the log file afresh at each call and keeps the ad-view lines in written order, so index
  // 0 is the earliest view. Lines that do not parse are skipped, and a file that is not there
  // gives an empty list.
  std::vector<engine::Json> AdViewLines() {
    std::vector<engine::Json> lines;
    std::ifstream in(dir.Path() + "/events/events.jsonl");
    for (std::string line; std::getline(in, line);)
      if (auto json = engine::ParseJson(line); json && json->value("token", std::string()) == "q3v8ad") lines.push_back(*json);
    return lines;
  }
  // Parameters are an array of name and value objects, not a map, hence the search. An absent name
  // gives an empty string, which fails a comparison with the expected word instead of throwing.
  static std::string Param(const engine::Json& line, const char* name) {
    for (const auto& p : line["parameters"])
      if (p.value("name", std::string()) == name) return p.value("value", std::string());
    return "";
  }

  HouseAdsDevice* house = nullptr;
  thunk::platform::EventLog* events = nullptr;
};

TEST_F(HouseAdsTest, ACoinsVideoWatchedToTheEndPaysOnceOnTheFrameAfterItsClose) {
  ASSERT_TRUE(Manager().adsManager->Inited());
  OpenBankAndTapTheVideo();
  // Taken while the ad is already up, so the later comparisons measure only what happens under it
  // and after it.
  const int coins = Manager().Coins();
  const double gameTime = world.GetTime().time;
  const uint64_t frame = world.GetTime().frameCount;
  // This reference is used only up to the tap on the close button; after that Layer() is null.
  HouseAdLayer& layer = *house->Layer();
  EXPECT_TRUE(layer.closeButton->GetGameObject().ActiveSelf()) << "a rewarded ad can be closed from the start";
  EXPECT_EQ(layer.countdown->GetText(), "15");
  // The tests count 59 frames as a second: 59 * 5 = 295 frames bring the countdown from 15 to 10.
  Frames(59 * 5);
  EXPECT_EQ(layer.countdown->GetText(), "10") << "it counts its length down";
  EXPECT_EQ(world.GetTime().time, gameTime) << "game time stands still under the ad";
  EXPECT_EQ(world.GetTime().frameCount, frame);
  // With the 295 frames above this makes 887, two more than the 15 * 59 = 885 of the whole video,
  // so the end has surely been passed.
  Frames(59 * 10 + 2);
  EXPECT_FALSE(layer.countdownGo->ActiveSelf()) << "the end";
  EXPECT_EQ(Manager().Coins(), coins) << "the reward waits for the close";
  Tap(layer.closeButton->GetGameObject());  // its last frame takes the release: the close
  EXPECT_EQ(house->Layer(), nullptr);
  EXPECT_EQ(Manager().Coins(), coins) << "not inside the close";
  Frames(1);
  EXPECT_EQ(Manager().Coins(), coins + 200) << "paid on the frame after the close";
  // A second payment could come some frames late, so the balance is looked at again after a while.
  Frames(30);
  EXPECT_EQ(Manager().Coins(), coins + 200) << "exactly once";

  const auto views = AdViewLines();
  // One video gives two lines, one at its start and one at its end, and both must carry the same
  // counter and placement.
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(Param(views[0], "result"), "start");
  EXPECT_EQ(Param(views[1], "result"), "complete");
  for (const auto& view : views) {
    EXPECT_EQ(Param(view, "counter"), "1");
    EXPECT_EQ(Param(view, "placement"), "CoinsVideo");
    EXPECT_EQ(Param(view, "network_name"), "house");
  }
}

TEST_F(HouseAdsTest, AVideoClosedEarlyPaysNothingAndTheNextPaysAfterItsOwnEnd) {
  OpenBankAndTapTheVideo();
  const int coins = Manager().Coins();
  // 177 frames are about 3 of the video's 15 seconds, well before the reward is earned.
  Frames(59 * 3);
  Tap(house->Layer()->closeButton->GetGameObject());
  // The payment comes a frame after a close, so the balance is read only after enough frames for a
  // wrong one to show.
  Frames(30);
  EXPECT_EQ(Manager().Coins(), coins) << "closed early: nothing";

  // The next video has to be loaded before it can be shown; the bank is still open, so its button
  // is tapped directly.
  WaitForVideo();
  thunk::GoldenShopControl& bank = *thunk::ServiceProvider::GoldenShopControl();
  Tap(bank.buttonGetCoinsReward->GetGameObject());
  Frames(1);
  ASSERT_NE(house->Layer(), nullptr);
  Frames(59 * 15 + 2);
  // The extra frames would reveal a payment set off by the end of the video alone, or by the
  // earlier close.
  Frames(30);
  EXPECT_EQ(Manager().Coins(), coins) << "rewarded but not closed: the first video's close does not count";
  // The layer is asked for again, as the first ad's layer went away with its close.
  Tap(house->Layer()->closeButton->GetGameObject());
  Frames(1);
  EXPECT_GT(Manager().Coins(), coins);
}

TEST_F(HouseAdsTest, UnderAnAdTheSceneHearsFocusAndPauseInThePhonesOrderAndPlayGoesOn) {
  OpenBankAndTapTheVideo();  // the tap's frame opened it
  Tap(house->Layer()->closeButton->GetGameObject());
  Manager().guiManager->ButtonPlay();
  Frames(30);
  ASSERT_EQ(Manager().guiManager->GetCurrentGuiState(), thunk::GuiState::GamePlay);
  // The capture starts after the first ad has closed, so only the second ad's focus and pause
  // lines are compared.
  engine::LogCapture log;
  WaitForVideo();
  Manager().adsModule->ShowRewardedVideo([] {}, "ReviveVideo");
  ASSERT_NE(house->Layer(), nullptr);
  Frames(59 * 2);
  Tap(house->Layer()->closeButton->GetGameObject());
  Frames(5);
  std::vector<std::string> order;
  // Only these four exact texts are kept, so other log lines do not matter, while a repeated or
  // swapped one fails the comparison.
  for (const auto& line : log.Lines())
    if (line.text == "focus False" || line.text == "pause True" || line.text == "pause False" || line.text == "focus True")
      order.push_back(line.text);
  EXPECT_EQ(order, (std::vector<std::string>{"focus False", "pause True", "pause False", "focus True"}));
  EXPECT_FALSE(Manager().guiManager->popUpPause->ActiveSelf()) << "no pause window after the ad";
  EXPECT_EQ(Manager().guiManager->GetCurrentGuiState(), thunk::GuiState::GamePlay);
  EXPECT_FALSE(Manager().LockPause || Manager().ShowAds) << "both flags served their one pause and focus";
}

TEST_F(HouseAdsTest, AnInterstitialsCloseButtonComesAfterFiveSeconds) {
  Manager().adsModule->CacheInterstitial();
  Frames(2);
  ASSERT_TRUE(Manager().adsModule->IsInterstitialLoaded());
  Manager().adsModule->ShowInterstitial("GameOverVideo");
  HouseAdLayer* layer = house->Layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->countdown->GetText(), "5");
  // 4.9 * 59 = 289.1 is cut to 289 frames, just short of the 295 that make five seconds. The
  // countdown still reads 1 because a begun second counts as whole.
  Frames(static_cast<int>(4.9 * 59));
  EXPECT_FALSE(layer->closeButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(layer->countdown->GetText(), "1");
  // 289 + 12 = 301 frames, past the 295 at which the button replaces the countdown.
  Frames(12);
  EXPECT_TRUE(layer->closeButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(layer->countdownGo->ActiveSelf());
  Tap(layer->closeButton->GetGameObject());
  EXPECT_EQ(house->Layer(), nullptr);
  Frames(1);
  const auto views = AdViewLines();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(Param(views[1], "ad_type"), "interstitial");
  EXPECT_EQ(Param(views[1], "result"), "complete");
  EXPECT_EQ(Param(views[1], "placement"), "GameOverVideo");
}

TEST_F(HouseAdsTest, AMissingPictureFailsTheLoadWithItsCode) {
  engine::LogCapture log;
  // The resource root is static and outlives this test, so it is kept here and put back at the
  // end. The checks in between are EXPECTs, which do not return early and skip that.
  const std::string keptRoot = engine::Resources::GeneratedRoot();
  // A catalogue whose only rewarded ad names a sheet that is not there.
  const std::string folder = dir.Path() + "/data/Ads";
  std::filesystem::create_directories(folder);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the device reads it.
  std::ofstream(folder + "/Broken.json")
      << R"({"ads": [{"id": "gone", "format": "rewarded", "sheet": "Ads/Gone.png", "frames": 1}]})";
  std::ofstream(folder + "/Bad.png") << "not a picture";
  std::ofstream(folder + "/Bad.json")
      << R"({"ads": [{"id": "bad", "format": "interstitial", "picture": "Ads/Bad.png"}]})";
  engine::Resources::SetGeneratedRoot(dir.Path() + "/data");
  // Two different failures: the rewarded ad names a file that does not exist, the interstitial one
  // that exists but holds plain text. They must give different codes.
  for (auto [catalogue, format, code] : {std::tuple{"Ads/Broken", thunk::platform::AdFormat::Rewarded, thunk::platform::AdError::kFileMissing},
                                         std::tuple{"Ads/Bad", thunk::platform::AdFormat::Interstitial, thunk::platform::AdError::kFileBroken}}) {
    SCOPED_TRACE(catalogue);
    // This device is built here rather than installed in the platform, so the test calls its Frame
    // itself, once after Initialize and once after Load.
    HouseAdsDevice device(world, catalogue);
    device.SetListener(Manager().adsManager.Get());
    device.SetSdkKey(Manager().adsManager->sdkKey);
    device.Initialize();
    device.Frame(0);
    device.Load(format, "843501e19ae4c554");
    device.Frame(0);
    EXPECT_FALSE(device.IsReady(format, "843501e19ae4c554"));
    const std::string line = format == thunk::platform::AdFormat::Rewarded ? "[AdsManager] OnRewardedAdFailedEvent "
                                                                           : "[AdsManager] OnInterstitialFailedEvent ";
    // The capture spans both passes, but the formats have different prefixes, so a count of one
    // also shows that the failure was reported once.
    EXPECT_EQ(log.Count(line + std::to_string(code)), 1);
    // The manager is detached before the device is destroyed at the end of the pass.
    device.SetListener(nullptr);
  }
  engine::Resources::SetGeneratedRoot(keptRoot);
}

}  // namespace
