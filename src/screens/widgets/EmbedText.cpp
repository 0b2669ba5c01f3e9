/*
 * Shows one text in a label and its shadow, then floats the shadow upwards while both fade. Awake
 * records the colours and the shadow's local position, which Float uses as its starting look and
 * its reset point. Float ends by deactivating the object, so it must be active again before the
 * next FloatAndFadeOut.
 */
#include "screens/widgets/EmbedText.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace thunk::Scripts::Utilities {

namespace {

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void EmbedText::Awake() {
  rectTransform = engine::RectTransform::Of(GetGameObject());
  if (engine::Text* text = textLabel.Get()) defaultTextColor = text->GetColor();
  if (engine::Text* shadow = textShadowLabel.Get()) {
    defaultShadowTextColor = shadow->GetColor();
    textShadowRectTransform = engine::RectTransform::Of(shadow->GetGameObject());
    defaultPosition = shadow->GetTransform().LocalPosition();
  }
  // Same colour with alpha 0, so the fade changes opacity without shifting the hue.
  defaultTextColorFadeout = {defaultTextColor.r, defaultTextColor.g, defaultTextColor.b, 0};
  defaultShadowTextColorFadeout = {defaultShadowTextColor.r, defaultShadowTextColor.g, defaultShadowTextColor.b, 0};
}

void EmbedText::SetText(const std::string& text) {
  if (engine::Text* label = textLabel.Get()) label->SetText(text);
  if (engine::Text* shadow = textShadowLabel.Get()) shadow->SetText(text);
}

void EmbedText::FloatAndFadeOut() {
  StopTask(floating_);
  floating_ = StartTask(Float());
}

// Progress p grows by 0.4 per second: after 1.25 s it is 0.5, the shadow is 1.5 units up and alpha
// is halved. The first pass has p = 0 and so restores the full colours after an earlier fade.
engine::Task EmbedText::Float() {
  engine::Text* shadow = textShadowLabel.Get();
  const engine::Vector3 start = shadow ? shadow->GetTransform().Position() : engine::Vector3{};
  const engine::Vector3 target = start + engine::Vector3{0, 3, 0};
  float p = 0;
  while (p <= 1) {
    if (engine::Text* text = textLabel.Get()) text->SetColor(Lerp(defaultTextColor, defaultTextColorFadeout, p));
    if (shadow) {
      shadow->SetColor(Lerp(defaultShadowTextColor, defaultShadowTextColorFadeout, p));
      shadow->GetTransform().SetPosition(start + (target - start) * p);
    }
    // Unscaled: the float takes as long whatever the game's time scale.
    p += static_cast<float>(engine::Time::UnscaledDeltaTime()) * 0.4f;
    co_await engine::NextFrame();
  }
  if (shadow) shadow->GetTransform().SetLocalPosition(defaultPosition);
  GetGameObject().SetActive(false);
}

}  // namespace thunk::Scripts::Utilities
