/*
 * Builds the splash picture from JSON: a gradient backdrop, a logo made of a glow, badge layers
 * and the name, and a row of three animated dots. BuildSplashPicture loads the data and creates
 * the parts from back to front, with Picture and Name as helpers. Each value is read with a
 * default, so the splash still appears when the data is absent. Only the backdrop is left to take
 * touches; the pictures and texts above it ignore them.
 */
#include "scene/SplashBuilder.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "scene/AnimationData.h"
#include "scene/GuiLook.h"
#include "scene/IconPainter.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Json;

constexpr int kGradientSteps = 256;

// A 2 x 256 texture from the top colour (row 0) down to the bottom one, stretched over the
// screen.
std::shared_ptr<engine::Sprite> GradientSprite(Color top, Color bottom) {
  auto texture = std::make_shared<engine::Texture>(2, kGradientSteps, Color::Clear());
  texture->name = "SplashGradient";
  for (int y = 0; y < kGradientSteps; ++y) {
    // Dividing by one less than the row count makes t run from exactly 0 to exactly 1, so the last
    // row is the bottom colour itself. Alpha is fixed at 1 whatever the two colours hold.
    const float t = static_cast<float>(y) / (kGradientSteps - 1);
    const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t, 1};
    texture->image.SetPixel(0, y, c);
    texture->image.SetPixel(1, y, c);
  }
  return engine::Sprite::Create(texture);
}

engine::RectDef At(const Json& j, engine::Vector2 size) {
  return {.anchoredPosition = data::Vec2(j, "position", {0, 0}), .sizeDelta = size};
}

void Picture(ScreenBuilder& b, GameObject* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
             Color color, const engine::RectDef& rect, float angle = 0) {
  GameObject* g = b.Box(parent, rect, name);
  g->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = std::move(sprite), .color = color, .raycastTarget = false});
  // Turns the picture about the z axis, in the plane of the screen; zero keeps the rotation it was
  // created with.
  if (angle != 0) g->GetTransform().SetLocalEulerAngles({0, 0, angle});
}

// The name in three copies: the drop shadow, the coloured lip under the letters, the letters.
void Name(ScreenBuilder& b, GameObject* parent, const Json& j) {
  const engine::Vector2 position = data::Vec2(j, "position", {0, -180});
  const engine::Vector2 box = data::Vec2(j, "box", {1000, 320});
  const int size = j.value("size", 250);
  const std::string text = j.value("text", std::string("THUNK"));
  // Listed from back to front, as the labels are created in this order. drop moves a copy down:
  // with the defaults the shadow sits at y -214, the lip at -196 and the letters at -180. All
  // three share text, size and box, so they line up apart from that shift.
  const struct {
    const char* name;
    Color color;
    float drop;
  } layers[] = {{"NameShadow", ColorFrom(j, "shadow", {0, 0, 0, 0.4f}), j.value("shadowOffset", 34.f)},
                {"NameLip", ColorFrom(j, "lip", {1, 0.48f, 0.27f, 1}), j.value("lipOffset", 16.f)},
                {"Name", ColorFrom(j, "color", Color::White()), 0.f}};
  for (const auto& layer : layers) {
    engine::Text* label = b.Label(parent, {.anchoredPosition = {position.x, position.y - layer.drop}, .sizeDelta = box},
                                  layer.name, size, engine::TextAnchor::MiddleCenter, layer.color);
    UseDisplayFont(label);
    label->SetText(text);
    label->SetRaycastTarget(false);
  }
}

}  // namespace

GameObject* BuildSplashPicture(engine::World& world, engine::Transform* parent) {
  // Stays an empty object when the file is missing or is not an object, so the lookups below fall
  // back to their defaults.
  Json splash = Json::object();
  if (auto loaded = engine::Resources::LoadJson("Gui/Splash"); loaded && loaded->is_object())
    splash = std::move(*loaded);
  else
    engine::Log::Error("[SplashBuilder] Gui/Splash is missing: a plain splash");
  // Empty on purpose: the only text here is the name, which Name sets directly.
  const Json tuning = Json::object();
  ScreenBuilder b(world, tuning);

  GameObject* canvas = world.CreateGameObject("SplashScreen", parent);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = kSplashSortingOrder});
  // The backdrop takes the touches: nothing under the splash can be pressed.
  GameObject* backdrop = b.Box(canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Backdrop");
  backdrop->AddComponent<engine::UiImage>(engine::UiImageDef{
      .sprite = GradientSprite(ColorFrom(splash, "top", {0.09f, 0.11f, 0.25f, 1}),
                               ColorFrom(splash, "bottom", {0.29f, 0.18f, 0.47f, 1})),
      .color = Color::White()});

  // Glow, badge and name share this parent, so their positions are relative to the logo and moving
  // it moves them together.
  GameObject* logo = b.Box(canvas, {.sizeDelta = {1080, 1920}}, "Logo");
  const Json& glow = data::Section(splash, "glow");
  Picture(b, logo, "Glow", engine::Sprite::Create(PaintRoundedRect(200, 300)), ColorFrom(glow, "color", {1, 0.77f, 0.35f, 0.27f}),
          At(glow, data::Vec2(glow, "size", {1100, 1100})));
  // Only keeps the object names apart: Badge0, Badge1 and so on. The order in the array is the
  // order of the layers, with the first at the back.
  int layer = 0;
  for (const Json& part : splash.value("badge", Json::array())) {
    const engine::Vector2 size = data::Vec2(part, "size", {500, 500});
    Picture(b, logo, "Badge" + std::to_string(layer++), IconSprite(part.value("icon", std::string("disc"))),
            ColorFrom(part, "color", Color::White()), At(part, size), part.value("angle", 0.f));
  }
  Name(b, logo, data::Section(splash, "name"));

  const Json& dots = data::Section(splash, "dots");
  // gap is the distance between the centres of neighbouring dots, not the space between their
  // edges.
  const float dot = dots.value("size", 40.f), gap = dots.value("gap", 80.f);
  GameObject* row = b.Box(canvas, {.anchoredPosition = data::Vec2(dots, "position", {0, -560}), .sizeDelta = {gap * 3, dot * 2}},
                          "Dots");
  // i - 1 puts the middle dot at the centre: with the default gap of 80 they sit at -80, 0 and 80.
  // Dots of 40 then reach 100 to each side, inside the row's half width of 120.
  for (int i = 0; i < 3; ++i)
    Picture(b, row, "Dot" + std::to_string(i), IconSprite("disc"), ColorFrom(dots, "color", Color::White()),
            {.anchoredPosition = {gap * static_cast<float>(i - 1), 0}, .sizeDelta = {dot, dot}});
  // One animator on the row serves all three dots, which are its children Dot0 to Dot2.
  row->AddComponent<engine::Animator>()->SetController(GuiAnimation("SplashDots"));
  // Everything built here hangs under this canvas, so the caller can handle the splash as one
  // object.
  return canvas;
}

}  // namespace thunk::scene
