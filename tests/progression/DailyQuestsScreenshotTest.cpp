// The daily-quests window and its toast drawn off-screen over the game, in English and in
// Japanese: a card in progress, a completed card with its take button, a rewarded card with
// the countdown, and the toast over play. The shots are written as PNGs to the folder
// THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DailyQuestsFixture.h"
#include "SceneShotFixture.h"
#include "core/LocalizationManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/DeviceUiRenderer.h"
#include "progression/DailyQuestNotifyControl.h"
#include "screens/FirstDateModule.h"

namespace test {
namespace {

constexpr int kW = 540, kH = 960;

// The game's cameras with the interface drawn over them.
class DailyQuestsScreenshot : public DailyQuestsTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    if (!rig.Start(world, kW, kH)) GTEST_SKIP() << "no off-screen OpenGL context";
  }
  void TearDown() override { rig.Stop(); }
  engine::Image Shoot(const std::string& png) { return rig.Shoot(png); }

  SceneShotRig rig;
};

TEST_P(DailyQuestsScreenshot, TheWindowShowsEachLookOfACardAndTheCountdown) {
  const std::string language = GetParam();
  StoreDay({{0, 20}, {13, 30, true}, {30, 1, true, true}});
  BootPlayer();
  Manager().pdCollector->playerData.language = language;
  thunk::LocalizationManager::Instance()->SetLanguage(language);
  ads.SetReady(thunk::platform::AdFormat::Rewarded);
  OpenWindow();
  Frames(70);  // the countdown ticks
  Shoot("daily-quests-" + language + ".png");
  EXPECT_TRUE(Window().dailyQuestCards[1].getButton->ActiveInHierarchy());
  EXPECT_TRUE(Window().dailyQuestCards[2].completeInfo->ActiveInHierarchy());
  EXPECT_EQ(Window().dailyQuestCards[2].timerText->GetText(), "18:00:00");
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

TEST_P(DailyQuestsScreenshot, TheToastShowsOverPlay) {
  const std::string language = GetParam();
  StoreDay({{0, 49}, {1, 0}, {2, 0}});
  BootPlayer();
  thunk::LocalizationManager::Instance()->SetLanguage(language);
  Quests().ComboThrust();
  ASSERT_TRUE(Quests().dailyQuestNotifyControl->Active());
  Frames(30);
  Shoot("daily-quest-toast-" + language + ".png");
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyQuestsScreenshot, ::testing::Values("English", "Japanese"));

// The quests of the level props on their cards, with their icons, in languages with long texts.
class DailyQuestsPropCards : public DailyQuestsScreenshot {};

TEST_P(DailyQuestsPropCards, ThePropsQuestsShowTheirTextsAndIcons) {
  const std::string language = GetParam();
  StoreDay({{37, 1}, {48, 0}, {50, 2}});
  BootPlayer();
  Manager().pdCollector->playerData.language = language;
  thunk::LocalizationManager::Instance()->SetLanguage(language);
  OpenWindow();
  Frames(70);  // the countdown ticks
  Shoot("daily-quests-props-" + language + ".png");
  for (int card = 0; card < 3; ++card) {
    const std::string text = Window().dailyQuestCards[card].descriptionText->GetText();
    EXPECT_EQ(text.find("dq_"), std::string::npos) << "card " << card << " has its text: " << text;
  }
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyQuestsPropCards, ::testing::Values("English", "SpanishLatin", "Belarusian"));

}  // namespace
}  // namespace test
