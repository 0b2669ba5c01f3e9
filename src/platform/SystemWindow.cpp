/*
 * Builds the game objects that the platform's own windows are made of. SystemCanvas makes the root
 * with its dimmed screen, and SystemBox makes one placed object; labels and buttons are such boxes
 * with components added. A window is put together by passing each returned object on as the parent
 * of the next, and no state is kept between calls.
 */
#include "platform/SystemWindow.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/AtlasUiFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"

namespace thunk::platform {

using engine::Color;
using engine::GameObject;

// A null parent gives an object at the root of the world.
GameObject* SystemBox(engine::World& world, GameObject* parent, const engine::RectDef& rect, const char* name) {
  GameObject* g = world.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
  g->AddComponent<engine::RectTransform>(rect);
  return g;
}

GameObject* SystemCanvas(engine::World& world, const char* name) {
  GameObject* canvas = world.CreateGameObject(name);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = kSystemWindowSortingOrder});
  // Anchors from corner to corner with no extra size make the dimmed screen as large as the
  // canvas, whatever its size.
  GameObject* dim = SystemBox(world, canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Dim");
  dim->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color(0, 0, 0, 0.45f)});
  return canvas;
}

engine::Text* SystemLabel(engine::World& world, GameObject* parent, const engine::RectDef& rect, const char* name,
                          std::string_view text, int size, Color color, engine::TextAnchor alignment) {
  GameObject* g = SystemBox(world, parent, rect, name);
  // Text too long for its box shrinks to half the size at the least: a label of 46 may go down to
  // 23. It is no raycast target, so a touch on a button's caption is not caught by the label.
  auto* label = g->AddComponent<engine::Text>(engine::TextDef{.font = &engine::AtlasUiFont::Standard(),
                                                               .fontSize = size,
                                                               .color = color,
                                                               .alignment = alignment,
                                                               .resizeTextForBestFit = true,
                                                               .resizeTextMinSize = size / 2,
                                                               .resizeTextMaxSize = size,
                                                               .raycastTarget = false});
  label->SetText(text);
  return label;
}

engine::Button* SystemButton(engine::World& world, GameObject* parent, const engine::RectDef& rect, const char* name,
                             std::string_view text, bool bold) {
  GameObject* g = SystemBox(world, parent, rect, name);
  g->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color(0.96f, 0.96f, 0.97f, 1)});
  auto* button = g->AddComponent<engine::Button>();
  // The caption fills the whole button. bold only picks the larger size, 50 instead of 46; no bold
  // style is set.
  SystemLabel(world, g, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, "Label", text, bold ? 50 : 46,
              kSystemBlue);
  return button;
}

}  // namespace thunk::platform
