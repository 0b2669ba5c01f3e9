// Canvases drawn off-screen through the OpenGL device and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "CanvasShooter.h"
#include "UiFixture.h"
#include "engine/ui/AtlasUiFont.h"

namespace {

// The off-screen target, the screen and the canvases' reference resolution share this size, so the
// scale factor is 1 and one canvas unit is one pixel.
constexpr int kW = 360, kH = 640;

class CanvasScreenshotTest : public test::UiTest {
 protected:
  // Runs after the fixture constructor and replaces its 1080 x 1920 screen before the shooter is
  // set up. The fatal assertion keeps the test body from running when there is no OpenGL context.
  void SetUp() override {
    engine::Application::SetScreen(kW, kH, 420);
    ASSERT_TRUE(shooter.Init(*canvases)) << "no off-screen OpenGL context";
  }

  // Clears the target white, draws every canvas and reads the picture back.
  engine::Image Shoot(const char* png) { return shooter.Shoot(engine::Color::White(), png); }

  test::CanvasShooter shooter{kW, kH};
};

// Black at alpha 200/255 leaves 55/255 of the white behind it: 255 * (1 - 200/255) = 55. The
// tolerance allows one 8-bit step of rounding. Sampling opposite corners as well as the middle
// shows that the stretched image covers the target up to its edges.
TEST_F(CanvasScreenshotTest, BlackImageAtAlpha200OverWhiteReads55) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas(0, {.referenceResolution = {kW, kH}});
  ImageIn(canvas, Stretch(), {.color = engine::Color::FromBytes(0, 0, 0, 200)});
  world.EndBuild();
  const engine::Image img = Shoot("dimmed.png");
  ASSERT_EQ(img.width, kW);
  for (auto [x, y] : {std::pair{0, 0}, {kW / 2, kH / 2}, {kW - 1, kH - 1}, {10, kH - 20}}) {
    const engine::Color c = img.Pixel(x, y);
    for (float ch : {c.r, c.g, c.b}) EXPECT_NEAR(ch * 255.f, 55.f, 1.01f) << x << "," << y;
  }
}

TEST_F(CanvasScreenshotTest, TextsInThreeScriptsDrawInsideTheirBoxes) {
  struct Line {
    const char* text;
    engine::Vector2 pos;  // anchored position of a 300 x 60 box at the screen's centre
  };
  // Around the screen centre at y 320 the boxes span 440-500, 290-350 and 140-200. They don't
  // overlap, so a dark pixel can count for at most one script.
  const Line lines[] = {{"Throw it!", {0, 150}}, {"Бросай нож", {0, 0}}, {"ナイフを投げる", {0, -150}}};
  world.BeginBuild();
  engine::GameObject* canvas = Canvas(0, {.referenceResolution = {kW, kH}});
  std::vector<engine::RectTransform*> boxes;
  for (const Line& l : lines) {
    engine::GameObject* g = Box(canvas, {.anchoredPosition = l.pos, .sizeDelta = {300, 60}}, l.text);
    g->AddComponent<engine::Text>(engine::TextDef{.text = l.text, .font = &engine::AtlasUiFont::Standard(),
                                                  .fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter});
    boxes.push_back(engine::RectTransform::Of(*g));
  }
  world.EndBuild();
  const engine::Image img = Shoot("scripts.png");
  ASSERT_EQ(img.width, kW);
  // Dark pixels per box; rows of the picture run from the top.
  std::vector<int> inside(boxes.size(), 0);
  int outside = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (img.Pixel(x, y).r > 0.5f) continue;
      // Picture rows run down while screen points run up, so row 0 becomes y 639.5. The half pixel
      // tests the pixel's centre instead of its edge.
      const engine::Vector2 screen{static_cast<float>(x) + 0.5f, static_cast<float>(kH - 1 - y) + 0.5f};
      bool hit = false;
      for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->ContainsScreenPoint(screen)) {
          ++inside[i];
          hit = true;
        }
      }
      outside += !hit;
    }
  }
  // The lower bound catches a script whose glyphs come out missing or almost empty, and the zero
  // below catches ink spilling out of its box.
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_GT(inside[i], 200) << lines[i].text;
  EXPECT_EQ(outside, 0);
}

}  // namespace
