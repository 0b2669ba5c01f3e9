/*
 * Creates the basic interface objects, from plain boxes to labelled buttons, and supplies their
 * fonts and tuning colours. Everything starts from Box, which gives a new object its rectangle;
 * the other methods add pictures, text or a button on top. Label looks its object name up in the
 * "labels" table and, on a match, attaches a localization field, and KeyLabel builds on it for a
 * key given in code.
 */
#include "scene/ScreenBuilder.h"

#include "core/UILocalizationField.h"
#include "engine/object/GameObject.h"
#include "engine/text/Font.h"
#include "engine/ui/AtlasUiFont.h"
#include "engine/ui/Button.h"
#include "scene/GuiLook.h"
#include "engine/ui/UiImage.h"
#include "engine/json/Json.h"

namespace thunk::scene {

using engine::Color;
using engine::GameObject;
using engine::RectDef;

engine::UiFont& StandardUiFont() { return engine::AtlasUiFont::Standard(); }

// Made on the first call and kept for the whole run, so the reference stays valid for the texts
// that use it.
engine::UiFont& AdditionalUiFont() {
  static engine::AtlasUiFont font(engine::Fonts::Additional(), &engine::Fonts::Standard());
  return font;
}

const engine::Json& ScreenLabels(const engine::Json& tuning) {
  static const engine::Json empty = engine::Json::object();
  auto it = tuning.find("labels");
  return it != tuning.end() && it->is_object() ? *it : empty;
}

// Exactly four numbers are needed, or the fallback is used. They are read as integers, so the
// range is 0 to 255 and a fraction such as 0.5 becomes 0.
Color ColorFrom(const engine::Json& tuning, const char* name, Color fallback) {
  auto it = tuning.find(name);
  if (it == tuning.end() || !it->is_array() || it->size() != 4) return fallback;
  for (const auto& c : *it)
    if (!c.is_number()) return fallback;
  return Color::FromBytes((*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>());
}

// A null parent creates the object with no parent.
GameObject* ScreenBuilder::Box(GameObject* parent, const RectDef& rect, std::string name) {
  GameObject* g = world_.CreateGameObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
  g->AddComponent<engine::RectTransform>(rect);
  return g;
}

GameObject* ScreenBuilder::Panel(GameObject* parent, std::string name, Color color) {
  GameObject* g = Box(parent, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, std::move(name));
  g->AddComponent<engine::UiImage>(engine::UiImageDef{.color = color});
  return g;
}

// Best fit may shrink the text to half its size: 28 for a size of 56.
engine::Text* ScreenBuilder::Label(GameObject* parent, const RectDef& rect, const std::string& name, int size,
                                   engine::TextAnchor alignment, Color color) {
  GameObject* g = Box(parent, rect, name);
  auto* text = g->AddComponent<engine::Text>(engine::TextDef{
      .font = &StandardUiFont(), .fontSize = size, .color = color, .alignment = alignment,
      .resizeTextForBestFit = true, .resizeTextMinSize = size / 2, .resizeTextMaxSize = size, .raycastTarget = false});
  const engine::Json& labels = ScreenLabels(tuning_);
  // The lookup goes by object name, so renaming a label can cut it off from its translation. An
  // unlisted label gets no text here, and the caller has to set it.
  if (auto key = labels.find(name); key != labels.end() && key->is_string()) {
    auto* field = g->AddComponent<UILocalizationField>();
    field->mText = text;
    field->stringID = key->get<std::string>();
    text->SetText(field->stringID);
  }
  return text;
}

engine::Text* ScreenBuilder::KeyLabel(GameObject* parent, const RectDef& rect, const std::string& name,
                                      const std::string& key, int size, engine::TextAnchor alignment, Color color) {
  engine::Text* text = Label(parent, rect, name, size, alignment, color);
  // Label has already added a field if the table lists this name. That field is reused, so the
  // text is not driven by two, and the key given here replaces the table's.
  if (auto* field = text->GetGameObject().GetComponent<UILocalizationField>()) {
    field->stringID = key;
  } else {
    auto* added = text->GetGameObject().AddComponent<UILocalizationField>();
    added->mText = text;
    added->stringID = key;
  }
  text->SetText(key);
  return text;
}

engine::Button* ScreenBuilder::ButtonBox(GameObject* parent, const RectDef& rect, const std::string& name,
                                         const std::string& label) {
  GameObject* g = Box(parent, rect, name);
  g->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = RoundedSprite(), .color = look::kAccent, .type = engine::ImageType::Sliced});
  auto* button = g->AddComponent<engine::Button>();
  // The label argument names the text object and is not its caption: words appear only if the
  // "labels" table lists that name.
  UseDisplayFont(Label(g, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -20}}, label, 56,
                       engine::TextAnchor::MiddleCenter, look::kBackground));
  return button;
}

}  // namespace thunk::scene
