// The modes screen drawn off-screen with the Endless card centred, in English and in
// Japanese: the mode's name, description and play button show their glyphs, and the cards on
// either side peek in at the screen's edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenshotFixture.h"
#include "core/hub/ServiceProvider.h"
#include "engine/text/Font.h"
#include "play/ModesManager.h"
#include "play/ModeScroll.h"
#include "engine/ui/RectTransform.h"
#include "screens/GuiManager.h"
#include "screens/ModesScreenControl.h"

namespace {

class ModesScreenshotTest : public test::ScreenshotTest {};

TEST_P(ModesScreenshotTest, EndlessCardCentredWithItsNameDescriptionAndPlayButton) {
  const std::string language = GetParam();
  engine::Json owned = engine::Json::array();
  for (int i = 2; i <= 7; ++i) owned.push_back(i);
  StoreRecord("save1", {{"coins", 420}, {"swipeTutor", true}, {"gameVisit", 3}, {"allWeapons", owned},
                        {"language", language}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}, {"arcadeLevelUnlocked", true}});
  Boot(5);
  world.FindObjectOfType<thunk::ModesScreenControl>(true)->ButtonModes();
  Frames(5);
  thunk::ModesManager& modes = *thunk::ServiceProvider::ModesManager();
  ASSERT_EQ(thunk::ServiceProvider::GuiManager()->GetCurrentGuiState(), thunk::GuiState::Modes);
  // A tap right of the centred card moves one card: from Meditation to Endless (the
  // carousel's own handlers; its touches are driven through the game in the carousel suite).
  thunk::ModeScroll& scroll = *world.FindObjectOfType<thunk::ModeScroll>(true);
  engine::PointerEventData tap;
  tap.position = tap.pressPosition = {test::kW * 0.95f, test::kH * 0.5f};
  scroll.OnPointerDown(tap);
  scroll.OnPointerUp(tap);
  Frames(60);
  const engine::Image shot = Shoot("modes-endless-" + language + ".png");
  ASSERT_EQ(modes.CurrentIndex(), 1);

  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(modes.modeNameText->GetGameObject())), 40);
  EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(modes.modeDescriptionText->GetGameObject())), 40);
  ASSERT_TRUE(modes.playButtonGo->ActiveInHierarchy());
  // The centred card's title is translated and drawn (the others lie off the screen).
  std::vector<thunk::UILocalizationField*> fields;
  world.FindObjectsOfType(fields, true);
  int titles = 0;
  for (thunk::UILocalizationField* field : fields) {
    if (field->GetGameObject().name != "EndlessCardTitle") continue;
    EXPECT_NE(field->mText->GetText(), field->stringID);
    EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(field->GetGameObject())), 40);
    ++titles;
  }
  EXPECT_EQ(titles, 1);
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, ModesScreenshotTest, ::testing::Values("English", "Japanese"));

}  // namespace
