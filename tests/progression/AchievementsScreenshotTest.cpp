// The achievements screen and its reward pop-up drawn off-screen over the game, in English
// and in Japanese: Closed cards (one selected, its progress bar half full), Open and Rewarded
// cards, the taken/total counter, and the pop-up with its x3 button. The shots are written as
// PNGs to the folder THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <string>

#include "AchievementsFixture.h"
#include "SceneShotFixture.h"
#include "core/LocalizationManager.h"
#include "core/records/PlayerDataU2.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"

namespace test {
namespace {

constexpr int kW = 540, kH = 960;

class AchievementsScreenshot : public AchievementsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    if (!rig.Start(world, kW, kH)) GTEST_SKIP() << "no off-screen OpenGL context";
  }
  void TearDown() override { rig.Stop(); }
  // Rewarded: the first landings (1 and 3), the coins, the Trees start, a weapon reward; Open: two more.
  void BootWithStates(const std::string& language) {
    engine::Json states = engine::Json::array();
    for (int i = 0; i < 60; ++i) states.push_back(i == 0 || i == 1 || i == 3 || i == 9 || i == 42 || i == 12 ? 2 : 1);
    BootPlayer(thunk::GameManager::kFinishedState, {{"achivmentStates", states}, {"throws", 1200}});
    thunk::LocalizationManager::Instance()->SetLanguage(language);
    Manager().DataU2().droneKickedCount = 4;
  }

  SceneShotRig rig;
};

TEST_P(AchievementsScreenshot, TheScreenShowsClosedOpenAndRewardedCardsAndTheBar) {
  const std::string language = GetParam();
  BootWithStates(language);
  Gui().ButtonAchivments();
  Frames(30);
  Screen().TglGroupOnChange(Item(2).toggle.Get(), false, true);
  Frames(2);
  rig.Shoot("achievements-" + language + ".png");
  EXPECT_TRUE(Screen().progressGo->ActiveInHierarchy());
  EXPECT_EQ(Screen().amountText->GetText(), "6/60");
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

TEST_P(AchievementsScreenshot, ThePopUpOffersTheCoinsAndTheX3) {
  const std::string language = GetParam();
  BootWithStates(language);
  ads.SetReady(thunk::platform::AdFormat::Rewarded);
  // Open behind the pop-up on the screen: the card of 2, waiting after 16's.
  Screen().NewAchivment(16, false);
  Screen().NewAchivment(2, false);
  Gui().ButtonAchivments();
  Frames(90);  // opened, the take button faded in
  rig.Shoot("achievement-popup-" + language + ".png");
  EXPECT_TRUE(Screen().x2takeRewardButtonGo->ActiveInHierarchy());
  EXPECT_EQ(Screen().ShownReward(), 2) << "the screen offers in index order";
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

TEST_P(AchievementsScreenshot, ThePopUpOffersAWeapon) {
  const std::string language = GetParam();
  BootWithStates(language);
  Screen().NewAchivment(25, true);
  Frames(60);
  rig.Shoot("achievement-popup-weapon-" + language + ".png");
  EXPECT_TRUE(Screen().takeKnifeRewardButtonGo->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Languages, AchievementsScreenshot, ::testing::Values("English", "Japanese"));

}  // namespace
}  // namespace test
