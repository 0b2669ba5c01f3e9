// The interface's icons drawn off-screen the right way up.
#include <gtest/gtest.h>

#include "CanvasShooter.h"
#include "WorldFixture.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "scene/GuiLook.h"

namespace {

// Two squares of side kH, side by side: the test relies on kW being twice kH.
constexpr int kW = 512, kH = 256;

class IconScreenshotTest : public test::WorldTest {
 protected:
  // The canvas system has to exist before the shooter is initialised with it, and the data root is
  // set before any icon is asked for.
  void SetUp() override {
    engine::Resources::SetDataRoot(THUNK_TEST_DATA);
    engine::Application::SetScreen(kW, kH, 320);
    canvases = world.AddSystem<engine::CanvasSystem>();
    ASSERT_TRUE(shooter.Init(*canvases)) << "no off-screen OpenGL context";
  }

  // Lit pixels of a shot in columns [x0, x0 + kH) and rows [y0, y1) (rows run from the top).
  static int Lit(const engine::Image& img, int x0, int y0, int y1) {
    // Red alone decides whether a pixel is lit, which is enough for a light icon on the black
    // background the test shoots with.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x0 + kH; ++x) n += img.Pixel(x, y).r > 0.5f;
    return n;
  }

  engine::CanvasSystem* canvases = nullptr;
  test::CanvasShooter shooter{kW, kH};
};

TEST_F(IconScreenshotTest, PointedIconsPointTheWayTheirShapesSay) {
  struct Case {
    const char* icon;
    bool narrowAtTop;
  };
  // The warning sign's apex is up; the heart's point is down. One square each, side by side.
  const Case cases[] = {{"warning", true}, {"heart", false}};
  world.BeginBuild();
  engine::GameObject* canvas = world.CreateGameObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.referenceResolution = {kW, kH}});
  canvas->AddComponent<engine::Canvas>();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* icon = world.CreateGameObject(cases[i].icon, &canvas->GetTransform());
    // Anchors split the canvas into halves: icon 0 spans 0 to 0.5 of the width, icon 1 spans 0.5
    // to 1, so each gets 256 by 256 pixels.
    icon->AddComponent<engine::RectTransform>(
        engine::RectDef{.anchorMin = {0.5f * static_cast<float>(i), 0}, .anchorMax = {0.5f * static_cast<float>(i + 1), 1}});
    icon->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = thunk::scene::IconSprite(cases[i].icon)});
  }
  world.EndBuild();
  const engine::Image img = shooter.Shoot(engine::Color::Black(), "icons-pointed.png");
  ASSERT_EQ(img.width, kW);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].icon);
    // Compares two bands of equal height, equally far from the middle: rows 32 to 63 and rows 192
    // to 223 of the 256.
    const int top = Lit(img, i * kH, kH / 8, kH / 4), bottom = Lit(img, i * kH, kH * 3 / 4, kH * 7 / 8);
    // Gives a blank square its own failure, apart from an icon drawn upside down.
    ASSERT_GT(top + bottom, 0);
    // The wide end must have more than twice the lit pixels of the narrow one: 100 at the
    // warning's top call for at least 201 at its bottom.
    if (cases[i].narrowAtTop)
      EXPECT_LT(top * 2, bottom);
    else
      EXPECT_LT(bottom * 2, top);
  }
}

}  // namespace
