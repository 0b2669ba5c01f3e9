// The consent window of a first start drawn off-screen, in English and in Simplified
// Chinese: every label shows glyphs inside its own box, no glyph is missing, and the check
// mark and the play-now button's colour follow the agreement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenshotFixture.h"
#include "core/UILocalizationField.h"
#include "engine/object/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/ScreenBuilder.h"
#include "screens/GuiManager.h"

namespace {

using test::GlyphPixels;


class ConsentScreenshotTest : public test::ScreenshotTest {
 protected:
  void TearDown() override {
    engine::Application::SetSystemLanguage("English", "en_US");
    test::ScreenshotTest::TearDown();
  }
  // The share of a box's pixels close to a colour.
  static float Share(const engine::Image& img, engine::RectTransform& box, engine::Color color) {
    int inside = 0, near = 0;
    for (int y = 0; y < test::kH; y += 2)
      for (int x = 0; x < test::kW; x += 2) {
        if (!box.ContainsScreenPoint({x + 0.5f, test::kH - 1 - y + 0.5f})) continue;
        const engine::Color c = img.Pixel(x, y);
        ++inside;
        near += std::fabs(c.r - color.r) + std::fabs(c.g - color.g) + std::fabs(c.b - color.b) < 0.1f;
      }
    return inside ? static_cast<float>(near) / static_cast<float>(inside) : 0;
  }
};

TEST_P(ConsentScreenshotTest, EveryLabelDrawsItsGlyphsAndTheControlsShowTheAgreement) {
  const std::string language = GetParam();
  engine::Application::SetSystemLanguage(language, language == "English" ? "en_US" : "zh_CN");
  Boot(2);  // a fresh profile: the window opens
  ASSERT_EQ(Manager().Data().language, language);
  thunk::GuiManager& gui = *Manager().guiManager;
  ASSERT_TRUE(gui.gdprWindow && gui.gdprWindow->ActiveInHierarchy());
  Frames(2);
  const engine::Image before = Shoot("consent-" + language + ".png");
  gui.agreePrivacyToggle->SetIsOn(true);
  Frames(2);
  const engine::Image after = Shoot("consent-agreed-" + language + ".png");

  EXPECT_EQ(test::ExpectActiveLabelsDrawn(world, {&before, &after}), 4) << "title, text, agreement and play now";

  auto& check = *engine::RectTransform::Of(gui.gdprWindow->GetTransform().Find("AgreePrivacyToggle")->Find("CheckBox")->Find("Checkmark")->GetGameObject());
  EXPECT_LT(Share(before, check, thunk::scene::look::kTrackOn), 0.1f) << "no check mark before the agreement";
  EXPECT_GT(Share(after, check, thunk::scene::look::kTrackOn), 0.9f) << "the check mark after it";
  auto& button = *engine::RectTransform::Of(gui.gdprPlayNowButton->GetGameObject());
  EXPECT_GT(Share(before, button, thunk::scene::look::kTrackOff), 0.5f) << "play now greyed out";
  EXPECT_GT(Share(after, button, thunk::scene::look::kAccent), 0.5f) << "play now in the accent colour";
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsentScreenshotTest, ::testing::Values("English", "ChineseSimplified"));

}  // namespace
