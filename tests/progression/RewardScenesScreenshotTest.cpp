// The reward windows drawn with the scene's cameras under them (the turntable's weapon, the
// chest's stage): the daily prize calendar in claim mode, the gift window with a weapon.
#include <gtest/gtest.h>

#include "SceneShotFixture.h"
#include "core/records/JsonDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "progression/DailyPrizeControl.h"
#include "progression/GachaControl.h"
#include "engine/ui/Text.h"
#include "progression/RewardWindow.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"

namespace test {
namespace {

// The stored stamps count steps of 100 ns, so a second is ten million of them.
constexpr long long kTicksPerSecond = 10'000'000;

class RewardScenesScreenshotTest : public SceneShotTest {
 protected:
  void SetUp() override {
    SceneShotTest::SetUp();
    // The tests call Boot in their own bodies, after this set-up, so the choice of ShopManager
    // stands before a scene is booted.
    thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
  }
  // Pixels of a box darker than the brightness (r + g + b).
  int DarkPixels(const engine::Image& shot, engine::RectTransform& box, float brightness) {
    engine::Vector2 corners[4];
    box.GetCanvasCorners(corners);
    // Corners come in canvas units, on a canvas 1080 wide, and k turns them into shot pixels. With
    // a shot 540 wide k would be 0.5, and a corner at x 200 would fall on column 100. The height
    // uses the same factor.
    const float k = static_cast<float>(kShotW) / 1080.f;
    int n = 0;
    for (int y = static_cast<int>(corners[0].y * k); y < static_cast<int>(corners[2].y * k); ++y)
      for (int x = static_cast<int>(corners[0].x * k); x < static_cast<int>(corners[2].x * k); ++x) {
        // The box is measured with y upwards while the picture's rows run downwards, so y is
        // flipped: y 0 reads the last row, kShotH - 1.
        const engine::Color c = shot.Pixel(x, kShotH - 1 - y);
        // The comparison adds 0 or 1. Against a brightness of 2.2 a grey of 0.7 per channel sums
        // to 2.1 and counts, while one of 0.8 sums to 2.4 and does not.
        n += c.r + c.g + c.b < brightness;
      }
    return n;
  }
  // The mean colour of a box of the screen.
  engine::Color MeanColor(const engine::Image& shot, engine::RectTransform& box) {
    engine::Vector2 corners[4];
    box.GetCanvasCorners(corners);
    const float k = static_cast<float>(kShotW) / 1080.f;
    double r = 0, g = 0, b = 0;
    int n = 0;
    // Two pixels are left out at each edge, so that blended border pixels stay out of the mean. A
    // box from 10 to 30 is read from 12 to 27.
    for (int y = static_cast<int>(corners[0].y * k) + 2; y < static_cast<int>(corners[2].y * k) - 2; ++y)
      for (int x = static_cast<int>(corners[0].x * k) + 2; x < static_cast<int>(corners[2].x * k) - 2; ++x) {
        const engine::Color c = shot.Pixel(x, kShotH - 1 - y);
        r += c.r, g += c.g, b += c.b, ++n;
      }
    // A box four pixels wide or less loses all its pixels to the inset; n is then 0 and a default
    // colour is returned instead of dividing by zero.
    return n ? engine::Color{static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1} : engine::Color{};
  }
};

TEST_F(RewardScenesScreenshotTest, TheCalendarInClaimModeDrawsClaimedTodayAndFutureCellsApart) {
  StoreReturningPlayer();
  // The last claim is put two whole days, 1,728,000,000,000 ticks, before the game's own clock
  // rather than the machine's, so the next prize is due whatever day the test runs.
  const long long stamp = thunk::JsonDateTime(engine::Clock::Main().UtcNow()).value - 2 * 86400 * kTicksPerSecond;
  StoreRecord("save5", {{"dailyPrizeDay", 3}, {"dailyPrizeLastDay", {{"value", stamp}}}});
  Boot(5);
  // The cells are measured from the picture, so the test stops here if another screen is showing.
  ASSERT_EQ(thunk::ServiceProvider::GuiManager()->GetCurrentGuiState(), thunk::GuiState::DailyPrize);
  Frames(40);
  const engine::Image shot = Shoot("daily-prize-claim.png");
  // With dailyPrizeDay at 3 the cells 0 to 2 are claimed, 3 is today's and 4 is the first future
  // one; the three means below take one cell of each kind.
  auto& items = thunk::ServiceProvider::DailyPrizeControl()->prizeData;
  const engine::Color claimed = MeanColor(shot, *engine::RectTransform::Of(items[1].borderImage->GetGameObject()));
  const engine::Color future = MeanColor(shot, *engine::RectTransform::Of(items[4].borderImage->GetGameObject()));
  const engine::Color today = MeanColor(shot, *engine::RectTransform::Of(items[3].borderImage->GetGameObject()));
  EXPECT_LT(claimed.r + claimed.g + claimed.b, today.r + today.g + today.b - 0.1f) << "claimed cells are masked";
  // The differences in red and green are added without their signs, so a future cell may be
  // lighter or darker than today's as long as its colour differs.
  EXPECT_GT(std::fabs(future.g - today.g) + std::fabs(future.r - today.r), 0.02f) << "future cells differ from today";

  // The reveal of today's coins.
  thunk::ServiceProvider::DailyPrizeControl()->ButtonCollectGift();
  Frames(100);
  Shoot("daily-prize-reveal.png");
}

TEST_F(RewardScenesScreenshotTest, TheGiftWindowShowsItsWeaponOnTheTurntablePicture) {
  StoreReturningPlayer();
  Boot(5);
  thunk::RewardWindow& gift = *thunk::ServiceProvider::RewardWindow();
  // For a Knife prize the second field picks the weapon and the coin amount in the third stays 0.
  gift.ButtonCollectGift({thunk::PrizeType::Knife, 44, 0}, nullptr);
  Frames(40);
  const engine::Image shot = Shoot("gift-window-weapon.png");
  EXPECT_GT(DarkPixels(shot, *engine::RectTransform::Of(*gift.weaponGo), 2.2f), 2000) << "the weapon over the light panel";
}

TEST_F(RewardScenesScreenshotTest, TheOpenChestShowsItsPilesAndTheirCount) {
  StoreReturningPlayer();
  Boot(5);
  thunk::GachaControl& chest = *thunk::ServiceProvider::GachaControl();
  // The taps below assume a chest that can be opened, so an unready one ends the test here.
  ASSERT_TRUE(chest.canOpenGacha);
  chest.ButtonGacha();
  Frames(60);
  Shoot("gacha-dropped.png");
  chest.ButtonTapGacha();  // open
  Frames(30);
  chest.ButtonTapGacha();  // the first pile
  Frames(20);
  chest.ButtonTapGacha();  // the second
  Frames(60);
  const engine::Image shot = Shoot("gacha-open.png");
  // Three taps came before this, but the first only opened the chest, so two piles are counted.
  EXPECT_EQ(chest.coinsCountText->GetText(), std::to_string(2 * chest.coinCost));
  EXPECT_GT(DarkPixels(shot, *engine::RectTransform::Of(chest.renderImage->GetGameObject()), 3.1f), 0);
  int gold = 0;
  engine::RectTransform& image = *engine::RectTransform::Of(chest.renderImage->GetGameObject());
  engine::Vector2 corners[4];
  image.GetCanvasCorners(corners);
  const float k = static_cast<float>(kShotW) / 1080.f;
  // The picture's box may reach past the shot, so the ranges are cut to it: a left corner at -30
  // starts at column 0.
  for (int y = std::max(0, static_cast<int>(corners[0].y * k)); y < std::min(kShotH, static_cast<int>(corners[2].y * k)); ++y)
    for (int x = std::max(0, static_cast<int>(corners[0].x * k)); x < std::min(kShotW, static_cast<int>(corners[2].x * k)); ++x) {
      const engine::Color c = shot.Pixel(x, kShotH - 1 - y);
      // Gold needs strong red, fair green and little blue: (0.9, 0.7, 0.2) counts, while white
      // fails on its blue.
      gold += c.r > 0.7f && c.g > 0.45f && c.b < 0.3f;
    }
  EXPECT_GT(gold, 1500) << "the chest's bands and the coin piles";
}

}  // namespace
}  // namespace test
