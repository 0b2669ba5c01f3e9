// The play screen's heads-up of each of the seven modes, the about screen, a struck notice
// and the consent window's policy links, drawn off-screen in English and in Japanese and
// checked by pixels: the coin icon's gold, glyphs in every number's box, the left arrow
// exactly where the mode has it, the strike line across the notice's text and no further,
// the links in the link colour. THUNK_SCREENSHOTS=DIR writes every shot to DIR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScreenshotFixture.h"
#include "core/hub/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "scene/Theme.h"
#include "screens/GuiManager.h"
#include "screens/TextNotificationManager.h"

namespace {

using test::kH;
using test::kW;
using thunk::GameMode;

// The tests bring the live GUI into a known state, shoot it over one fixed backdrop and measure
// colours inside boxes taken from the objects' own rectangles. BoxOf converts a rectangle to image
// pixels, and Count and Near compare those pixels with a theme colour or with the backdrop. The
// backdrop therefore serves twice, as the clear colour of a shot and as the sign that nothing was
// drawn at a place. Boxes are read after the shot, so the scene must not move between the two.
const engine::Color kBackdrop{0.45f, 0.62f, 0.85f, 1};

// Rounds a channel to the 0 to 255 scale: 0.45 * 255 is 114.75 and gives 115.
int Byte(float v) { return static_cast<int>(std::lround(v * 255)); }
// Each channel has to be within the tolerance by itself, and alpha is ignored. With a tolerance of
// 12, a channel of 115 matches 103 to 127.
bool Near(engine::Color a, engine::Color b, int tolerance) {
  return std::abs(Byte(a.r) - Byte(b.r)) <= tolerance && std::abs(Byte(a.g) - Byte(b.g)) <= tolerance &&
         std::abs(Byte(a.b) - Byte(b.b)) <= tolerance;
}

class ReadOutsScreenshotTest : public test::ScreenshotTest {
 protected:
  // The records go in before Boot so that the scene starts from them. The consent test does not
  // use this helper, because it needs a profile without policyAgree.
  void BootPlayer() {
    StoreRecord("save1", {{"coins", 1250}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", GetParam()}});
    StoreRecord("save7", {{"policyAgree", true}});
    StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}, {"climbLevelUnlocked", true},
                           {"targetLevelUnlocked", true}, {"raceLevelUnlocked", true}, {"boomLevelUnlocked", true}});
    StoreRecord("save5", DailyPrizeTakenNow());
    Boot(3);
    Frames(60);
  }
  thunk::GuiManager& Gui() { return *Manager().guiManager; }
  // The language is part of the file name, so the English and Japanese runs do not overwrite each
  // other's shots.
  engine::Image Shot(const std::string& name) { return shooter.Shoot(kBackdrop, name + "-" + GetParam() + ".png"); }
  struct Box {
    int x0, y0, x1, y1;
  };
  // Corner 0 is the bottom left and corner 2 the top right, in canvas units with y upwards, while
  // image rows run downwards, so the top edge gives y0. At scale 1, corners (20, 900) and (80,
  // 940) give x 20 to 80 and y 20 to 60. The object needs a RectTransform on a canvas.
  static Box BoxOf(engine::GameObject& object) {
    auto* rect = engine::RectTransform::Of(object);
    engine::Vector2 c[4];
    rect->GetCanvasCorners(c);
    const float s = rect->GetCanvas()->ScaleFactor();
    return {static_cast<int>(c[0].x * s), kH - static_cast<int>(c[2].y * s), static_cast<int>(c[2].x * s),
            kH - static_cast<int>(c[0].y * s)};
  }
  // The right and bottom edges are exclusive, so an empty box counts 0. The box is not clipped to
  // the image and has to lie within it.
  static int Count(const engine::Image& image, Box b, engine::Color color, int tolerance) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) n += Near(image.Pixel(x, y), color, tolerance);
    return n;
  }
};

TEST_P(ReadOutsScreenshotTest, EachModesPlayScreen) {
  BootPlayer();
  const thunk::scene::Theme& theme = thunk::scene::Theme::Current();
  for (GameMode mode : {GameMode::Meditation, GameMode::Endless, GameMode::Trees, GameMode::Target, GameMode::Race,
                        GameMode::Fight, GameMode::Boom}) {
    const std::string name = std::string("play-") + std::to_string(static_cast<int>(mode));
    SCOPED_TRACE(name);
    Manager().SetNewMode(mode);
    Frames(3);
    ASSERT_EQ(Manager().GetGeneratorMode(), mode);
    thunk::GuiManager& gui = Gui();
    // The first Race opens its tutorial; the heads-up is what is shot.
    if (engine::GameObject* tutor = gui.raceTutor.Get(); tutor && tutor->ActiveSelf()) {
      tutor->SetActive(false);
      gui.FadeScreen(false);
      Frames(30);
    }
    // The numbers are set after the mode switch, so that every box checked below has a known text
    // to draw.
    gui.SetBestNumber(48, false);
    gui.SetCurrentNumber(17, true);
    if (mode == GameMode::Trees) gui.SetTreesArrowUp(12);
    if (mode == GameMode::Target) {
      gui.SetTargetAttempt(0, 25);
      gui.SetTargetAttempt(1, 0);
    }
    Frames(20);  // the switch's own resets are over
    // The smile is set last and shot 15 frames later, while it is still popped up.
    gui.SetSmile("smileGood2");
    Frames(15);
    EXPECT_GT(gui.smileAnim->GetTransform().LocalScale().x, 0.8f) << "the smile popped in";
    const engine::Image shot = Shot(name);
    engine::GameObject& coinIcon = gui.coinsText->GetTransform().Parent()->Find("CoinIcon")->GetGameObject();
    EXPECT_GT(Count(shot, BoxOf(coinIcon), theme.coinGold, 12), 300) << "the coin icon's gold";
    for (engine::Text* number : {gui.coinsText.Get(), gui.bestNumber.Get(), gui.currentNumber.Get(), gui.bestText.Get()})
      EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(number->GetGameObject())), 60) << number->GetText();
    if (mode == GameMode::Trees) {
      EXPECT_GT(test::GlyphPixels(shot, *engine::RectTransform::Of(gui.arrowUpText->GetGameObject())), 30);
    }
    const bool arrow = mode == GameMode::Endless || mode == GameMode::Race || mode == GameMode::Fight;
    // The arrow shows exactly where the table says, and is drawn: its box is no longer backdrop.
    EXPECT_EQ(gui.arrowLeft->ActiveInHierarchy(), arrow) << "the left arrow";
    if (arrow) {
      const Box box = BoxOf(*gui.arrowLeft);
      // Fewer than half of the box's pixels may still be backdrop: a box of 60 by 60 has 3600
      // pixels, so fewer than 1800.
      EXPECT_LT(Count(shot, box, kBackdrop, 4), (box.x1 - box.x0) * (box.y1 - box.y0) / 2) << "the left arrow drawn";
    }
  }
}

TEST_P(ReadOutsScreenshotTest, TheAboutScreenAndAStruckNotice) {
  BootPlayer();
  Gui().ShowAbout();
  Frames(40);
  const engine::Image about = Shot("about");
  EXPECT_GT(test::GlyphPixels(about, *engine::RectTransform::Of(Gui().aboutWindow->GetTransform().Find("Ribbon")->GetGameObject())), 100);
  // The about screen is closed and given time to go before the notice is shot.
  Gui().ButtonCloseAbout();
  Frames(30);

  thunk::TextNotificationManager& notices = *thunk::TextNotificationManager::Instance();
  notices.Add("Sharpshooter", true);
  Frames(25);  // popped in
  const engine::Image struck = Shot("notice-struck");
  engine::Text& text = *notices.m_text;
  engine::RectTransform& line = *notices.m_strikeImage;
  const Box lineBox = BoxOf(line.GetGameObject());
  const engine::Color red = thunk::scene::Theme::Current().negative;
  // One row through the middle of the strike line is enough to find its two ends.
  const int y = (lineBox.y0 + lineBox.y1) / 2;
  // The scan takes the whole width of the screen, not just the line's box, so a line drawn too far
  // would still show up in first or last.
  int first = kW, last = -1;
  for (int x = 0; x < kW; ++x)
    if (Near(struck.Pixel(x, y), red, 10)) first = std::min(first, x), last = std::max(last, x);
  // The glyphs' extent: columns of the text's box with white pixels.
  const Box textBox = BoxOf(text.GetGameObject());
  // These start out crossed, so a text without white pixels leaves 540 and -1 and stops at the
  // ASSERT_LT below, before the ends are compared.
  int left = kW, right = -1;
  for (int yy = textBox.y0; yy < textBox.y1; ++yy)
    for (int x = textBox.x0; x < textBox.x1; ++x)
      if (Near(struck.Pixel(x, yy), engine::Color::White(), 40)) left = std::min(left, x), right = std::max(right, x);
  ASSERT_LT(left, right);
  EXPECT_NEAR(first, left, 4) << "the line starts at the first glyph";
  EXPECT_NEAR(last, right, 4) << "and ends at the last one, nothing beyond";
}

TEST_P(ReadOutsScreenshotTest, TheConsentWindowsPolicyLinksInTheLinkColour) {
  // Only the language is stored, with no policyAgree, so the consent window comes up after the
  // boot.
  StoreRecord("save1", {{"language", GetParam()}});
  Boot(3);
  Frames(30);
  ASSERT_TRUE(Gui().ConsentWindowShown());
  const engine::Image consent = Shot("consent-links");
  engine::GameObject* links = nullptr;
  std::vector<engine::Text*> texts;
  world.FindObjectsOfType(texts, true);
  // The search also returns inactive objects, so the name alone is not enough; a hidden one has no
  // pixels in the shot. If several match, the last one found is used.
  for (engine::Text* text : texts)
    if (text->GetGameObject().name == "PolicyLinks" && text->GetGameObject().ActiveInHierarchy()) links = &text->GetGameObject();
  ASSERT_NE(links, nullptr);
  EXPECT_GT(Count(consent, BoxOf(*links), thunk::scene::Theme::Current().accent, 24), 150) << "links in the link colour";
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadOutsScreenshotTest, ::testing::Values("English", "Japanese"));

}  // namespace
