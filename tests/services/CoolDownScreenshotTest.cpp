// The weapon-video cool-down drawn off-screen over the Weapons screen (written to
// THUNK_SCREENSHOTS when set): a video weapon's Watch (a video ready) refused by the used-up portion opens
// the pop-up with the pause's timer on its plate; closed, the Watch button shows the clock
// and the same timer.
#include <gtest/gtest.h>

#include "SceneShotFixture.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/records/JsonDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/HouseAdsDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "progression/ShopItem.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/WatchAdsButtonControl.h"
#include "services/WatchAdsLimitTimer.h"

namespace {

class CoolDownScreenshotTest : public test::SceneShotTest {
 protected:
  // White pixels of the shot inside a text's box.
  int WhiteIn(const engine::Image& shot, engine::Text& text) {
    engine::Vector2 corners[4];
    text.GetGameObject().GetComponent<engine::RectTransform>()->GetCanvasCorners(corners);
    const float k = static_cast<float>(kShotW) / 1080.f;
    int n = 0;
    for (int y = static_cast<int>(corners[0].y * k); y < static_cast<int>(corners[2].y * k); ++y)
      for (int x = static_cast<int>(corners[0].x * k); x < static_cast<int>(corners[2].x * k); ++x) {
        const engine::Color c = shot.Pixel(x, kShotH - 1 - y);
        n += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      }
    return n;
  }
};

TEST_F(CoolDownScreenshotTest, TheRefusedVideoShowsThePopUpTimerThenTheButtonTimer) {
  thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
  Platform().Install<thunk::platform::HouseAdsDevice>(world);
  auto& remote = Platform().Install<thunk::platform::RecordingRemoteConfigDevice>();
  remote.SetActivated("RewardedVideoPortion", "3");
  remote.SetActivated("RewardedVideoPauseMinutes", "90");
  StoreReturningPlayer();
  Boot(10);
  // The portion used up a moment over 30 minutes ago, with a pause of 90.
  thunk::PlayerDataU2& data = Manager().DataU2();
  data.rewardVideoWatchingCount = 0;
  data.nextRewardVideoWatchingMinutes = 90;
  data.lastRewardVideoWatching = thunk::JsonDateTime(engine::Clock::Main().UtcNow().AddSeconds(-30 * 60 - 0.4));
  thunk::GuiManager& gui = *Manager().guiManager;
  thunk::ShopManager& shop = *Manager().shopManager;
  Manager().adsModule->IsRewardedVideoLoaded();  // starts the video's load
  gui.ButtonWeapons();
  Frames(40);
  const std::vector<thunk::ShopItem*> videoWeapons = shop.GetAllClosedVideoCostWeapons();
  ASSERT_FALSE(videoWeapons.empty());
  shop.SetPreviewKnife(videoWeapons.front()->number - 1);
  Frames(10);
  Shoot("cooldown-watch.png");
  ASSERT_TRUE(shop.screen.adsTextGo->ActiveInHierarchy()) << "the Watch text with its play icon, a video ready";
  shop.WatchAdsButton();
  Frames(40);

  const engine::Image popUp = Shoot("cooldown-popup.png");
  ASSERT_TRUE(gui.Live(gui.popUpWatchingVideoCD.Get()));
  engine::Text& timer = *gui.popUpWatchingVideoCD->GetComponentInChildren<thunk::WatchAdsLimitTimer>()->timerText;
  EXPECT_EQ(timer.GetText().substr(0, 7), "00h:59m");
  EXPECT_GT(WhiteIn(popUp, timer), 150) << "the timer's digits on its plate";

  gui.CloseWatchingVideoCD();
  Frames(40);
  const engine::Image button = Shoot("cooldown-button.png");
  ASSERT_TRUE(shop.screen.adsTimerGo->ActiveInHierarchy()) << "the clock on the Watch button";
  engine::Text& buttonTimer = *shop.screen.adsTimerGo->GetComponent<thunk::WatchAdsButtonControl>()->timerText;
  EXPECT_EQ(buttonTimer.GetText().substr(0, 7), "00h:59m");
  EXPECT_GT(WhiteIn(button, buttonTimer), 100) << "the timer beside the clock";
}

}  // namespace
