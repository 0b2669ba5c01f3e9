// The premium daily reward's notice drawn off-screen through the OpenGL device, in English
// and in Japanese: the title, the amount line and the OK show their glyphs.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Font.h"
#include "engine/object/GameObject.h"
#include "progression/PremiumRewardControl.h"
#include "scene/ComponentSubstitutes.h"
#include "scene/ScreenshotFixture.h"

namespace {

class PremiumRewardScreenshotTest : public test::ScreenshotTest {};

TEST_P(PremiumRewardScreenshotTest, TheNoticeDrawsItsTexts) {
  const std::string language = GetParam();
  thunk::scene::ComponentSubstitutes::Use<thunk::PremiumRewardControl, thunk::PremiumRewardControl>();
  StoreReturningPlayer();
  StoreRecord("save1", {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", language}});
  Boot(5);
  thunk::PremiumRewardControl& premium = *thunk::ServiceProvider::PremiumRewardControl();
  Manager().PremiumActivate();
  ASSERT_TRUE(premium.NoticeShown());
  Frames(40);  // the opening animation
  const engine::Image shot = Shoot("premium-reward-" + language + ".png");
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(premium.premiumDailyRewardCoinsText->GetGameObject())), 40);
  EXPECT_GE(test::ExpectActiveLabelsDrawn(world, {&shot}), 2) << "the title and the OK";
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, PremiumRewardScreenshotTest, ::testing::Values("English", "Japanese"));

}  // namespace
