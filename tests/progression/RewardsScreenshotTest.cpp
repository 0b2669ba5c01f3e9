// The reward windows drawn off-screen through the OpenGL device, in English and in Japanese:
// the premium daily reward's notice and the coin bank show their texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Font.h"
#include "engine/object/GameObject.h"
#include "platform/TestStoreDevice.h"
#include "progression/BankOffers.h"
#include "progression/GoldenShopControl.h"
#include "progression/PremiumRewardControl.h"
#include "progression/RewardWindow.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"
#include "scene/ComponentSubstitutes.h"
#include "scene/ScreenshotFixture.h"

namespace {

// The parameter is the language's name; it goes into both the saved record and the picture's file
// name, so the runs do not overwrite each other's pictures.
class RewardsScreenshotTest : public test::ScreenshotTest {};

TEST_P(RewardsScreenshotTest, ThePremiumNoticeDrawsItsTexts) {
  const std::string language = GetParam();
  thunk::scene::ComponentSubstitutes::Use<thunk::PremiumRewardControl, thunk::PremiumRewardControl>();
  StoreReturningPlayer();
  // The language is written into the player's record before Boot, so the game starts in it and the
  // labels need no switch later.
  StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", language}});
  Boot(5);
  thunk::PremiumRewardControl& premium = *thunk::ServiceProvider::PremiumRewardControl();
  Manager().PremiumActivate();
  // Without the notice the pixel checks below would measure whatever lies under it, so the test
  // ends here if it did not open.
  ASSERT_TRUE(premium.NoticeShown());
  Frames(40);  // the opening animation
  const engine::Image shot = Shoot("premium-reward-" + language + ".png");
  // The count is taken only inside the coin text's own rectangle, so ink from other labels outside
  // it cannot make up for an empty one.
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(premium.premiumDailyRewardCoinsText->GetGameObject())), 40);
  EXPECT_GE(test::ExpectActiveLabelsDrawn(world, {&shot}), 2) << "the title and the OK";
  // A pixel count can pass with one character absent from a word, so both fonts are also asked for
  // glyphs they lacked; this matters most for the Japanese run.
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

TEST_P(RewardsScreenshotTest, TheBankDrawsItsVideoCardAndOffers) {
  const std::string language = GetParam();
  StoreReturningPlayer();
  StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", language}});
  Boot(5);
  // Set after Boot and before the bank opens, so the window is drawn for a player who is online.
  Manager().IsInternetAvaliable = true;
  Manager().guiManager->ButtonGoldenShop();
  Frames(40);
  const engine::Image shot = Shoot("bank-" + language + ".png");
  thunk::GoldenShopControl& bank = *thunk::ServiceProvider::GoldenShopControl();
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(bank.coinsRewardText->GetGameObject())), 40);
  EXPECT_GE(test::ExpectActiveLabelsDrawn(world, {&shot}), 4) << "the title, the card, the button, the offers' note";
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

// With the test store the offers are lit, and an offer's purchase window says that nothing is
// charged.
TEST_P(RewardsScreenshotTest, TheTestStoresPurchaseWindowSaysNothingIsCharged) {
  const std::string language = GetParam();
  thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
  // Installed ahead of Boot, so the game has the test store from its start.
  Platform().Install<thunk::platform::TestStoreDevice>();
  StoreReturningPlayer();
  StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", language}});
  Boot(5);
  Manager().IsInternetAvaliable = true;
  Manager().guiManager->ButtonGoldenShop();
  Frames(40);
  thunk::BankOffers& offers = *thunk::ServiceProvider::GoldenShopControl()->GetGameObject().GetComponent<thunk::BankOffers>();
  const engine::Image bank = Shoot("bank-test-store-" + language + ".png");
  EXPECT_GT(test::GlyphPixels(bank, *engine::RectTransform::Of(offers.noteText->GetGameObject())), 40);
  // Offers share one index counted from 0 and the weapon packs begin at 8, so pack 7 is 8 + 6 =
  // 14.
  offers.ButtonOffer(8 + 6);  // weapon pack 7
  Frames(40);
  const engine::Image shot = Shoot("test-purchase-" + language + ".png");
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(offers.purchaseName->GetGameObject())), 40);
  EXPECT_GE(test::ExpectActiveLabelsDrawn(world, {&shot}), 3) << "the title, the name and note, the two buttons";
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

TEST_P(RewardsScreenshotTest, TheGiftWindowShowsItsWeapon) {
  const std::string language = GetParam();
  thunk::scene::ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
  StoreReturningPlayer();
  StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", language}});
  Boot(5);
  thunk::RewardWindow& gift = *thunk::ServiceProvider::RewardWindow();
  gift.ButtonCollectGift({thunk::PrizeType::Knife, 44, 0}, nullptr);
  Frames(40);
  const engine::Image shot = Shoot("gift-window-" + language + ".png");
  // The gift is a weapon with a coin amount of 0, yet this label must still show text, as must the
  // type's label below.
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(gift.coinsAmountText->GetGameObject())), 40);
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(gift.typeText->GetGameObject())), 40);
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

TEST_P(RewardsScreenshotTest, TheGiftWindowsCoinsFlyToTheBalance) {
  const std::string language = GetParam();
  StoreReturningPlayer();
  StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", language}});
  Boot(5);
  thunk::RewardWindow& gift = *thunk::ServiceProvider::RewardWindow();
  // For a Money prize the amount is the third field, 250 here, and the weapon field is left at 0.
  gift.ButtonCollectGift({thunk::PrizeType::Money, 0, 250}, nullptr);
  Frames(40);
  Shoot("gift-coins-" + language + ".png");
  gift.ButtonGetGift();
  // The flight need not begin on the frame of the press, so frames are stepped one at a time until
  // it does, 120 at most. Stopping on its first frame fixes the moment from which the next wait
  // counts.
  for (int i = 0; i < 120 && !gift.Flight().Flying(); ++i) Frames(1);
  // The loop also ends when its frames run out, so this tells a started flight from a timeout.
  ASSERT_TRUE(gift.Flight().Flying());
  // A few frames let the coins leave their start; a much longer wait could find them already
  // landed.
  Frames(12);
  const engine::Image shot = Shoot("gift-coins-flying-" + language + ".png");
  // The whole shot is searched, as the coins are between two places. Green is bounded on both
  // sides: (0.95, 0.75, 0.2) counts, while pure yellow with green 1 and red with green 0 do not.
  EXPECT_GT(test::CountPixels(shot, [](engine::Color c) { return c.r > 0.8f && c.g > 0.55f && c.g < 0.9f && c.b < 0.4f; }), 500)
      << "gold coins on their way";
}

// The five tests above run once per language, ten runs in all; another name added here adds five
// more.
INSTANTIATE_TEST_SUITE_P(Languages, RewardsScreenshotTest, ::testing::Values("English", "Japanese"));

}  // namespace
