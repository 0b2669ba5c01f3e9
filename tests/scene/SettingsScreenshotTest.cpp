// The settings screen drawn off-screen through the OpenGL device, in English and in
// Japanese: every label shows glyphs inside its own box, and no glyph is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "GameSceneFixture.h"
#include "core/SettingsControl.h"
#include "core/UILocalizationField.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Png.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Application.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/DeviceUiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kW = 540, kH = 960;

class SettingsScreenshotTest : public test::GameSceneTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    engine::Application::SetScreen(kW, kH, 320);
    ASSERT_TRUE(context.Create()) << "no off-screen OpenGL context";
    device = engine::CreateGlRenderDevice();
    ASSERT_NE(device, nullptr);
    canvases = world.AddSystem<engine::CanvasSystem>();
    renderer = std::make_unique<engine::DeviceUiRenderer>(*device);
    renderer->SetTarget(&target);
    canvases->SetRenderer(renderer.get());
  }
  void TearDown() override {
    if (canvases) canvases->SetRenderer(nullptr);
  }

  engine::Image Shoot(const std::string& png) {
    engine::RenderPass clear;
    clear.target = &target;
    clear.targetWidth = clear.viewportWidth = kW;
    clear.targetHeight = clear.viewportHeight = kH;
    clear.clear = engine::Color::Black();
    device->BeginPass(clear, engine::CameraView{}, engine::PassLighting{});
    device->EndPass();
    engine::Canvas::ForceUpdateCanvases();
    canvases->DrawAll();
    engine::Image img;
    EXPECT_TRUE(device->ReadPixels(target, img));
    if (const char* dir = std::getenv("THUNK_SCREENSHOTS")) engine::Png::Write(std::string(dir) + "/" + png, img);
    return img;
  }

  engine::OffscreenContext context;
  std::unique_ptr<engine::RenderDevice> device;
  engine::CanvasSystem* canvases = nullptr;
  std::unique_ptr<engine::DeviceUiRenderer> renderer;
  engine::RenderTexture target{kW, kH};
};

// Pixels of a box that stand out from the box's most common colour: the glyphs.
int GlyphPixels(const engine::Image& img, engine::RectTransform& box) {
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

  std::vector<thunk::UILocalizationField*> fields;
  world.FindObjectsOfType(fields, true);
  int checked = 0;
  for (thunk::UILocalizationField* field : fields) {
    if (!field->GetGameObject().ActiveInHierarchy()) continue;
    auto* box = engine::RectTransform::Of(field->GetGameObject());
    EXPECT_NE(field->mText->GetText(), field->stringID) << "untranslated " << field->stringID;
    EXPECT_GT(GlyphPixels(list, *box), 40) << field->GetGameObject().name << " " << field->mText->GetText();
    ++checked;
  }
  settings->ButtonCloseLanguage();
  Frames(2);
  for (thunk::UILocalizationField* field : fields) {
    if (!field->GetGameObject().ActiveInHierarchy()) continue;
    auto* box = engine::RectTransform::Of(field->GetGameObject());
    EXPECT_GT(GlyphPixels(main, *box), 40) << field->GetGameObject().name << " " << field->mText->GetText();
    ++checked;
  }
  EXPECT_GE(checked, 10);
  // The language names of the list are drawn too.
  for (engine::Transform* item : settings->languageGo->GetTransform().Find("Languages")->Children())
    EXPECT_GT(GlyphPixels(list, *engine::RectTransform::Of(item->GetGameObject())), 40) << item->GetGameObject().name;
  EXPECT_EQ(engine::Fonts::Standard().MissingGlyphCount(), 0);
  EXPECT_EQ(engine::Fonts::Additional().MissingGlyphCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsScreenshotTest, ::testing::Values("English", "Japanese"));

}  // namespace
