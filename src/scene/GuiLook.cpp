/*
 * Paints the interface's shared sprites and assembles its standard widgets from them. One cache
 * holds the rounded box, its shadow and the icons; a sprite is painted on first request and then
 * shared by the widgets that ask for it. The button functions take boxes from ScreenBuilder and
 * add images, a Button and an Animator, and a small component turns pointer presses into the
 * animator's triggers. Theme values are read when a widget or sprite is made, so changing the
 * theme later does not alter what already exists.
 */
#include "scene/GuiLook.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/animation/Animator.h"
#include "engine/base/Statics.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/AtlasUiFont.h"
#include "engine/ui/Text.h"
#include "core/UILocalizationField.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiImage.h"
#include "engine/resources/Resources.h"
#include "scene/AnimationData.h"
#include "scene/ScreenBuilder.h"
#include "scene/IconPainter.h"
#include "scene/Theme.h"

namespace thunk::scene {
namespace {

using engine::GameObject;

// Plays the press animation while the button is held.
class ButtonPressLook final : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override {
    // A press that comes before the animator is set and initialised is dropped, not kept for
    // later.
    if (animator && animator->IsInitialized()) animator->SetTrigger("down");
  }
  void OnPointerUp(engine::PointerEventData&) override {
    if (animator && animator->IsInitialized()) animator->SetTrigger("up");
  }
  std::string TypeName() const override { return "ButtonPressLook"; }
  // Set by AddPressLook right after the component is added; while it is null both handlers do
  // nothing.
  engine::Ref<engine::Animator> animator;
};

struct Sprites {
  std::shared_ptr<engine::Sprite> rounded, shadow, circle;
  // A null entry marks a name that was looked up and not found, so its error is logged once and
  // not on each request.
  std::map<std::string, std::shared_ptr<engine::Sprite>> icons;
  engine::Json iconData;
  bool iconsLoaded = false;
};

Sprites& Cache() {
  static Sprites sprites;
  // Registered on the first call. The reset assigns an empty Sprites to the same object, so the
  // next request paints and loads again, while a sprite still held by a shared_ptr elsewhere stays
  // alive.
  static const bool registered = (engine::Statics::Register([] { Cache() = Sprites{}; }), true);
  (void)registered;
  return sprites;
}

// The border is in texture pixels and equal on all four sides, so the corners keep their shape
// when a sliced image is stretched.
std::shared_ptr<engine::Sprite> Sliced(std::shared_ptr<engine::Texture> texture, float border) {
  auto sprite = engine::Sprite::Create(std::move(texture));
  sprite->borderLeft = sprite->borderRight = sprite->borderBottom = sprite->borderTop = border;
  return sprite;
}

}  // namespace

void UseDisplayFont(engine::Text* label) {
  if (!label) return;
  label->SetFont(&DisplayUiFont());
  // Without this flag a language change could put another font on the label. The field has to be
  // on the object already, so call this after the localized label is built.
  if (auto* field = label->GetGameObject().GetComponent<UILocalizationField>()) field->keepFont = true;
}

engine::UiFont& DisplayUiFont() {
  // Labels keep the address of this font, so it is a function static and stays outside the sprite
  // cache and its reset.
  static engine::AtlasUiFont font(engine::Fonts::Display(), &engine::Fonts::StandardBold(),
                                  &engine::Fonts::AdditionalBold());
  return font;
}

std::shared_ptr<engine::Sprite> RoundedSprite() {
  Sprites& cache = Cache();
  if (!cache.rounded) {
    const float radius = std::max(4.f, Theme::Current().radius);
    // The extra pixel is the clear margin PaintRoundedRect leaves around the shape. A radius of 20
    // gives a texture 42 pixels wide and a border of 21, so each corner slice holds one whole
    // rounded corner.
    cache.rounded = Sliced(PaintRoundedRect(radius, 0), radius + 1);
    cache.rounded->name = "Rounded";
  }
  return cache.rounded;
}

std::shared_ptr<engine::Sprite> ShadowSprite() {
  Sprites& cache = Cache();
  if (!cache.shadow) {
    const float radius = std::max(4.f, Theme::Current().radius);
    // The border covers radius, blur and margin: a radius of 20 with the blur of 18 gives 78
    // pixels and a border of 39.
    cache.shadow = Sliced(PaintRoundedRect(radius, 18), radius + 19);
    cache.shadow->name = "Shadow";
  }
  return cache.shadow;
}

std::shared_ptr<engine::Sprite> IconSprite(const std::string& name) {
  Sprites& cache = Cache();
  if (auto it = cache.icons.find(name); it != cache.icons.end()) return it->second;
  if (!cache.iconsLoaded) {
    // Set before the load, so the file is requested once between resets however many icons are
    // asked for.
    cache.iconsLoaded = true;
    if (auto loaded = engine::Resources::LoadJson("Gui/Icons"); loaded && loaded->is_object())
      cache.iconData = std::move(*loaded);
    else
      engine::Log::Error("[GuiLook] Gui/Icons is missing");
  }
  const engine::Json icons = cache.iconData.value("icons", engine::Json::object());
  auto it = icons.find(name);
  if (it == icons.end()) {
    engine::Log::Error("[GuiLook] no icon " + name);
    return cache.icons[name] = nullptr;
  }
  auto sprite = engine::Sprite::Create(PaintIcon(*it, 128));
  sprite->name = name;
  return cache.icons[name] = sprite;
}

// With a shadow the object itself gets no image: the picture is on its "Face" child. Content must
// be added to the object after this call, or the face is drawn over it.
void RoundedPanel(GameObject* object, engine::Color color, bool shadow) {
  const Theme& theme = Theme::Current();
  if (shadow) {
    // The shadow is a sibling drawn first: a child of a box that fills the object would draw
    // over it.
    GameObject* holder = object->GetWorld().CreateGameObject("Shadow", &object->GetTransform());
    // Stretched anchors plus 36 reach 18 units past each side, which matches the blur of
    // ShadowSprite; change the two together.
    holder->AddComponent<engine::RectTransform>(
        engine::RectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = theme.shadowOffset, .sizeDelta = {36, 36}});
    holder->AddComponent<engine::UiImage>(engine::UiImageDef{
        .sprite = ShadowSprite(), .color = theme.shadow, .raycastTarget = false, .type = engine::ImageType::Sliced});
    GameObject* face = object->GetWorld().CreateGameObject("Face", &object->GetTransform());
    face->AddComponent<engine::RectTransform>(engine::RectDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    face->AddComponent<engine::UiImage>(engine::UiImageDef{
        .sprite = RoundedSprite(), .color = color, .raycastTarget = true, .type = engine::ImageType::Sliced});
    return;
  }
  object->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = RoundedSprite(), .color = color, .type = engine::ImageType::Sliced});
}

namespace {

void AddPressLook(GameObject* object) {
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(GuiAnimation("ButtonPress"));
  object->AddComponent<ButtonPressLook>()->animator = animator;
}

}  // namespace

engine::Button* BigButton(ScreenBuilder& b, GameObject* parent, const engine::RectDef& rect, const std::string& name,
                          const std::string& labelKey, engine::Color color) {
  const Theme& theme = Theme::Current();
  GameObject* g = b.Box(parent, rect, name);
  // The button's own image is a darker lip; the face covers all but its bottom edge, which
  // gives the button its depth.
  g->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = RoundedSprite(),
                                                      .color = engine::Color{color.r * 0.72f, color.g * 0.72f, color.b * 0.72f, color.a},
                                                      .type = engine::ImageType::Sliced});
  // On a button 160 high the face is 146 high and raised by 7, so with a centred pivot its top
  // meets the button's top and 14 units of the lip show below. It ignores raycasts, which leaves
  // the press to the button's own image.
  GameObject* face = b.Box(g, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, 7}, .sizeDelta = {0, -14}}, "Face");
  face->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = RoundedSprite(), .color = color, .raycastTarget = false, .type = engine::ImageType::Sliced});
  auto* button = g->AddComponent<engine::Button>();
  engine::Text* label = b.KeyLabel(g, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, 6}, .sizeDelta = {-40, -40}},
                                   "Label", labelKey, 60, engine::TextAnchor::MiddleCenter, theme.ribbonText);
  UseDisplayFont(label);
  AddPressLook(g);
  return button;
}

engine::Button* IconButton(ScreenBuilder& b, GameObject* parent, const engine::RectDef& rect, const std::string& name,
                           const std::string& icon, engine::Color color) {
  GameObject* g = b.Box(parent, rect, name);
  g->AddComponent<engine::UiImage>(engine::UiImageDef{
      .sprite = IconSprite("disc"), .color = color});
  // The glyph takes the middle 60 percent of the disc through its anchors, so it scales with the
  // button.
  GameObject* glyph = b.Box(g, {.anchorMin = {0.2f, 0.2f}, .anchorMax = {0.8f, 0.8f}, .sizeDelta = {0, 0}}, "Icon");
  glyph->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = IconSprite(icon), .color = engine::Color::White(), .raycastTarget = false});
  auto* button = g->AddComponent<engine::Button>();
  AddPressLook(g);
  return button;
}

engine::Button* CloseCross(ScreenBuilder& b, GameObject* parent, const engine::RectDef& rect) {
  return IconButton(b, parent, rect, "Close", "cross", Theme::Current().negative);
}

}  // namespace thunk::scene
