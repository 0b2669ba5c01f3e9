#pragma once
// The main scene with its canvases drawn off-screen through the OpenGL device at 540 x 960,
// and a count of the glyph pixels inside a box. Shots are written as PNGs to the folder
// THUNK_SCREENSHOTS names, when set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CanvasShooter.h"
#include "core/UILocalizationField.h"
#include "engine/ui/Text.h"
#include "GameSceneFixture.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace test {

constexpr int kW = 540, kH = 960;

class ScreenshotTest : public test::GameSceneTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    engine::Application::SetScreen(kW, kH, 320);
    ASSERT_TRUE(shooter.Init(*world.AddSystem<engine::CanvasSystem>())) << "no off-screen OpenGL context";
  }

  engine::Image Shoot(const std::string& png) { return shooter.Shoot(engine::Color::Black(), png); }

  CanvasShooter shooter{kW, kH};
};

// Pixels of a box that stand out from the box's most common colour: the glyphs.
inline int GlyphPixels(const engine::Image& img, engine::RectTransform& box) {
  auto contains = [&](int x, int y) {
    return box.ContainsScreenPoint({static_cast<float>(x) + 0.5f, static_cast<float>(kH - 1 - y) + 0.5f});
  };
  // The box's bounds on a coarse grid first, then every pixel near them.
  int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
  for (int y = 0; y < kH; y += 4)
    for (int x = 0; x < kW; x += 4)
      if (contains(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  std::map<uint32_t, int> histogram;
  std::vector<engine::Color> inside;
  for (int y = std::max(0, y0 - 4); y <= std::min(kH - 1, y1 + 4); ++y) {
    for (int x = std::max(0, x0 - 4); x <= std::min(kW - 1, x1 + 4); ++x) {
      if (!contains(x, y)) continue;
      const engine::Color c = img.Pixel(x, y);
      inside.push_back(c);
      ++histogram[(static_cast<uint32_t>(c.r * 31) << 10) | (static_cast<uint32_t>(c.g * 31) << 5) | static_cast<uint32_t>(c.b * 31)];
    }
  }
  if (inside.empty()) return 0;
  uint32_t background = 0;
  int best = 0;
  for (auto [bin, n] : histogram)
    if (n > best) best = n, background = bin;
  const float br = static_cast<float>((background >> 10) & 31) / 31, bg = static_cast<float>((background >> 5) & 31) / 31,
              bb = static_cast<float>(background & 31) / 31;
  int glyphs = 0;
  for (const engine::Color& c : inside)
    glyphs += std::fabs(c.r - br) + std::fabs(c.g - bg) + std::fabs(c.b - bb) > 0.5f;
  return glyphs;
}

// Pixels of the whole image for which the test holds.
template <class F>
int CountPixels(const engine::Image& img, F&& test) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += test(img.Pixel(x, y)) ? 1 : 0;
  return n;
}

// Every active localized label has glyph pixels inside its box in each image (and, when
// asked, a translated text); returns how many labels were checked.
inline int ExpectActiveLabelsDrawn(engine::World& world, std::initializer_list<const engine::Image*> images,
                                   bool translated = true) {
  std::vector<thunk::UILocalizationField*> fields;
  world.FindObjectsOfType(fields, true);
  int checked = 0;
  for (thunk::UILocalizationField* field : fields) {
    if (!field->GetGameObject().ActiveInHierarchy()) continue;
    auto* box = engine::RectTransform::Of(field->GetGameObject());
    if (translated) {
      EXPECT_NE(field->mText->GetText(), field->stringID) << "untranslated " << field->stringID;
    }
    for (const engine::Image* image : images)
      EXPECT_GT(GlyphPixels(*image, *box), 40) << field->GetGameObject().name << " " << field->mText->GetText();
    ++checked;
  }
  return checked;
}

}  // namespace test
