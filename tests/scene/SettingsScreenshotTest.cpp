// The settings screen drawn off-screen through the OpenGL device, in English and in
// Japanese: every label shows glyphs inside its own box, and no glyph is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenshotFixture.h"
#include "screens/SettingsControl.h"
#include "core/UILocalizationField.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"

namespace {

using test::GlyphPixels;

class SettingsScreenshotTest : public test::ScreenshotTest {};

TEST_P(SettingsScreenshotTest, EveryLabelDrawsItsGlyphsInsideItsBox) {
  const std::string language = GetParam();
  StoreRecord("save1", {{"coins", 5}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", language}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
  Boot(2);
  thunk::ServiceProvider::CloudSaveService();
  auto* settings = world.FindObjectOfType<thunk::SettingsControl>(true);
  ASSERT_TRUE(settings);
  settings->GetGameObject().SetActive(true);
  Frames(3);
  const engine::Image main = Shoot("settings-" + language + ".png");
  settings->ButtonLanguage();
  Frames(2);
  const engine::Image list = Shoot("settings-languages-" + language + ".png");

  int checked = test::ExpectActiveLabelsDrawn(world, {&list});
  settings->ButtonCloseLanguage();
  Frames(2);
  checked += test::ExpectActiveLabelsDrawn(world, {&main}, false);
  EXPECT_GE(checked, 10);
  // The language names of the list are drawn too.
  for (engine::Transform* item : settings->languageGo->GetTransform().Find("Languages")->Children())
    EXPECT_GT(GlyphPixels(list, *engine::RectTransform::Of(item->GetGameObject())), 40) << item->GetGameObject().name;
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsScreenshotTest, ::testing::Values("English", "Japanese"));

}  // namespace
