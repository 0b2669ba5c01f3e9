// The house interstitial drawn off-screen over the main scene (written to THUNK_SCREENSHOTS
// when set): the ad's picture fills its box, the countdown shows in its corner box; after the
// close the banner strip sits at the bottom centre. The weapon offer shows the weapon's card
// on its plate with the videos still needed; a rewarded ad plays its clip; the
// cross-promotion clip colours its drawing, then shows its banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SceneShotFixture.h"
#include "engine/render/Png.h"
#include "engine/resources/Resources.h"
#include "platform/HouseAdLayer.h"
#include "platform/HouseAdsDevice.h"
#include "platform/RecordingRemoteConfigDevice.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/ShopItem.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "services/AdsModule.h"
#include "services/GameplayKnifeRewardedControl.h"
#include "services/RewardedCrossPromoControl.h"

namespace {

using thunk::platform::HouseAdsDevice;

class HouseAdsScreenshotTest : public test::SceneShotTest {
 protected:
  // Mean colour difference between the frame's box and the picture drawn stretched over the
  // frame's `area` (x, y, w, h from the top left), at a grid of points of the box.
  static double Difference(const engine::Image& frame, const engine::Image& picture, int ax, int ay, int aw, int ah, int x0,
                           int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 7)
      for (int x = x0; x < x1; x += 7) {
        const engine::Color f = frame.Pixel(x, y);
        const engine::Color p = picture.Pixel((x - ax) * picture.width / aw, (y - ay) * picture.height / ah);
        sum += (std::abs(f.r - p.r) + std::abs(f.g - p.g) + std::abs(f.b - p.b)) / 3;
        ++n;
      }
    return n ? sum / n : 1;
  }
  static int Bright(const engine::Image& frame, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const engine::Color c = frame.Pixel(x, y);
        n += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      }
    return n;
  }
  static engine::Image Picture(const std::string& asset) {
    engine::Image image;
    const auto file = engine::Resources::FindFile(asset);
    EXPECT_TRUE(file && engine::Png::Read(*file, image)) << asset;
    return image;
  }
};

TEST_F(HouseAdsScreenshotTest, TheInterstitialsPictureAndCountdownAndTheBannerStrip) {
  HouseAdsDevice& house = Platform().Install<HouseAdsDevice>(world);
  StoreReturningPlayer();
  Boot(10);
  thunk::AdsModule& ads = *Manager().adsModule;
  ads.CacheInterstitial();
  Frames(2);
  ASSERT_TRUE(ads.IsInterstitialLoaded());
  ads.ShowInterstitial("GameOverVideo");
  Frames(2);
  ASSERT_NE(house.Layer(), nullptr);
  const engine::Image shot = Shoot("house-interstitial.png");
  const engine::Image picture = Picture(house.Ads().front().picture);
  // The picture fills the screen; between the top controls and the headline band it shows as it is.
  EXPECT_LT(Difference(shot, picture, 0, 0, kShotW, kShotH, 20, 120, kShotW - 20, kShotH - 200), 0.05);
  // The countdown's box in the top-right corner: a dark plate with the white "5".
  const int box = 65, margin = 18;
  const int bx = kShotW - margin - box, by = margin;
  EXPECT_GT(Bright(shot, bx, by, bx + box, by + box), 40) << "the digit";
  EXPECT_LT(Bright(shot, bx, by, bx + box, by + box), box * box / 2) << "on its dark plate";

  // After 5 s the close button; closed, the banner comes back at the bottom centre.
  Frames(6 * 59);
  house.Layer()->Close();
  Frames(3);
  const engine::Image banner = Shoot("house-banner.png");
  const engine::Image strip = Picture("Ads/BannerAxes.png");
  const int w = static_cast<int>(HouseAdsDevice::kBannerWidth / 2), h = static_cast<int>(HouseAdsDevice::kBannerHeight / 2);
  const int x = (kShotW - w) / 2, y = kShotH - h;
  // The picture on its left part (the line sits on the right).
  const int pw = static_cast<int>(w * 0.36f);
  EXPECT_LT(Difference(banner, strip, x, y, pw, h, x + 3, y + 3, x + pw - 3, y + h - 3), 0.06);
}

TEST_F(HouseAdsScreenshotTest, TheWeaponOfferShowsTheWeaponOnItsPlateAndTheVideosNeeded) {
  thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
  Platform().Install<HouseAdsDevice>(world);
  StoreReturningPlayer();
  Boot(10);
  thunk::GameplayKnifeRewardedControl& offer = *Manager().gameplayKnifeRewardedControl;
  offer.IsGameplayRewardedAvailable();  // starts the video's load
  Frames(2);
  ASSERT_TRUE(offer.IsGameplayRewardedAvailable()) << "a video ready and a video-priced weapon closed";
  offer.SetGameplayKnifeRewarded();
  Frames(40);
  const engine::Image shot = Shoot("house-offer.png");
  ASSERT_NE(offer.currentItem, nullptr);
  EXPECT_EQ(offer.countText->GetText(), std::to_string(static_cast<int>(offer.currentItem->price)));
  // The plate's box on the screen (rows from the top), found through its layout.
  auto* plate = offer.currentWeaponGo->GetComponent<engine::RectTransform>()->ParentRect()->ParentRect();
  int x0 = kShotW, y0 = kShotH, x1 = 0, y1 = 0;
  for (int y = 0; y < kShotH; y += 2)
    for (int x = 0; x < kShotW; x += 2)
      if (plate->ContainsScreenPoint({static_cast<float>(x), static_cast<float>(kShotH - y)})) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  ASSERT_LT(x0, x1) << "the plate is on the screen";
  // The card's picture: many pixels of the plate's inner part differ from its edge colour.
  const engine::Color edge = shot.Pixel(x0 + 6, (y0 + y1) / 2);
  int drawn = 0, all = 0;
  for (int y = y0 + (y1 - y0) / 5; y < y1 - (y1 - y0) / 5; y += 2)
    for (int x = x0 + (x1 - x0) / 5; x < x1 - (x1 - x0) / 5; x += 2) {
      const engine::Color c = shot.Pixel(x, y);
      drawn += std::abs(c.r - edge.r) + std::abs(c.g - edge.g) + std::abs(c.b - edge.b) > 0.15f;
      ++all;
    }
  EXPECT_GT(drawn, all / 10) << "the weapon's card is drawn on the plate";
}

TEST_F(HouseAdsScreenshotTest, ARewardedAdPlaysItsClipUnderTheCountdown) {
  HouseAdsDevice& house = Platform().Install<HouseAdsDevice>(world);
  StoreReturningPlayer();
  Boot(10);
  thunk::AdsModule& ads = *Manager().adsModule;
  ads.IsRewardedVideoLoaded();  // starts the load
  Frames(2);
  ASSERT_TRUE(ads.IsRewardedVideoLoaded());
  ads.ShowRewardedVideo([] {}, "CoinsVideo");
  Frames(2);
  ASSERT_NE(house.Layer(), nullptr);
  const engine::Image first = Shoot("house-rewarded.png");
  EXPECT_EQ(house.Layer()->countdown->GetText(), "15");
  Frames(59);
  const engine::Image later = Shoot("house-rewarded-1s.png");
  EXPECT_EQ(house.Layer()->countdown->GetText(), "14");
  // The clip moves: the picture between the top controls and the headline band changed.
  EXPECT_GT(Difference(later, first, 0, 0, kShotW, kShotH, 20, 120, kShotW - 20, kShotH - 200), 0.002);
}

TEST_F(HouseAdsScreenshotTest, TheCrossPromotionClipColoursItsDrawingThenShowsItsBanner) {
  auto& remote = Platform().Install<thunk::platform::RecordingRemoteConfigDevice>();
  remote.SetActivated("CrossPromoRewardedVideo", "1");
  StoreReturningPlayer();
  Boot(10);
  thunk::AdsModule& ads = *Manager().adsModule;
  ads.sessionWatchedRewardedVideo = 0;
  ads.ShowRewardedVideo([] {}, "SkipVideo");
  Frames(59 * 2);
  thunk::RewardedCrossPromoControl& promo = *ads.rewardedCrossPromoControl;
  ASSERT_TRUE(promo.videoGo->ActiveSelf());
  const engine::Image early = Shoot("crosspromo-clip.png");
  Frames(59 * 14);
  ASSERT_TRUE(promo.isPlayed);
  const engine::Image end = Shoot("crosspromo-banner.png");
  EXPECT_TRUE(promo.bunnerGo->ActiveSelf());
  // The drawing is coloured in between: its middle changed.
  EXPECT_GT(Difference(end, early, 0, 0, kShotW, kShotH, kShotW / 4, kShotH / 4, kShotW * 3 / 4, kShotH / 2), 0.02);
}

}  // namespace
