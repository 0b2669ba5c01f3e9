/*
 * Builds two linked pieces and hands them to one controller: a panel with an input field on its
 * own canvas, and a transparent element inside the settings panel that carries the
 * CheatController. The panel is made first because the controller needs both it and its field.
 * From then on the controller holds the panel, the field and the codes, and gets the text when an
 * edit of the field ends. Whether a build places any of this is a separate compile-time answer;
 * the build function does not check it.
 */
#include "scene/DeveloperConsole.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/json/Json.h"
#include "scene/GuiLook.h"
#include "scene/ScreenBuilder.h"
#include "scene/Theme.h"
#include "screens/CheatController.h"

#ifndef THUNK_DEVELOPER_CONSOLE
#define THUNK_DEVELOPER_CONSOLE 0
#endif

namespace thunk::scene {
namespace {

using engine::Color;
using engine::GameObject;

// Has to stay above the sorting order of the other canvases, or an open console would be covered
// by a window.
constexpr int kConsoleSortingOrder = 100;
constexpr int kCodeCharacterLimit = 64;

// The console: a panel across the top of the screen with the field on it.
GameObject* BuildConsolePanel(engine::World& world, engine::Transform* screens, engine::InputField*& field) {
  const engine::Json noTuning = engine::Json::object();
  ScreenBuilder b(world, noTuning);
  const Theme& theme = Theme::Current();
  GameObject* canvas = world.CreateGameObject("ConsoleCanvas", screens);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = kConsoleSortingOrder});

  // Both anchors lie on the top edge and span its width, so the panel is as wide as the canvas and
  // hangs 190 units down.
  GameObject* panel = b.Box(canvas, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 190}},
                            "Console");
  panel->AddComponent<engine::UiImage>(engine::UiImageDef{.color = theme.bar});
  b.Label(panel, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .anchoredPosition = {36, -10},
                  .sizeDelta = {70, 110}},
          "Prompt", 64, engine::TextAnchor::MiddleCenter, theme.accent)
      ->SetText(">");
  // Stretches with the panel: the left edge is at 120, past the prompt that ends at 36 + 70 = 106,
  // and the width is the panel's minus 156, which leaves 36 free on the right, the same margin as
  // the prompt has.
  GameObject* box = b.Box(panel, {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0, 0.5f},
                                  .anchoredPosition = {120, -10}, .sizeDelta = {-156, 120}},
                          "Field");
  RoundedPanel(box, theme.panel, false);
  engine::Text* text = b.Label(box, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-60, -20}}, "Text", 52,
                               engine::TextAnchor::MiddleLeft, theme.bodyText);
  field = box->AddComponent<engine::InputField>(
      engine::InputFieldDef{.textComponent = text, .characterLimit = kCodeCharacterLimit});
  // Only the panel is switched off; its canvas stays active, so showing the returned object is
  // enough to open the console.
  panel->SetActive(false);
  return panel;
}

}  // namespace

bool DeveloperConsolePlaced() { return THUNK_DEVELOPER_CONSOLE != 0; }

CheatController* BuildDeveloperConsole(engine::World& world, engine::Transform* screens, GameObject& settingsMain,
                                       CheatsData data) {
  engine::InputField* field = nullptr;
  GameObject* console = BuildConsolePanel(world, screens, field);

  // The hidden element: an invisible press target with the title's rect, drawn after it.
  engine::RectDef rect{.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -120},
                       .sizeDelta = {900, 150}};
  // The title's rect is copied once, so a title moved later leaves the press target behind.
  // Without a "Title", or when it has no RectTransform, the 900 by 150 default near the top centre
  // stays in use.
  if (engine::Transform* title = settingsMain.GetTransform().Find("Title"))
    if (auto* titleRect = engine::RectTransform::Of(title->GetGameObject()))
      rect = {.anchorMin = titleRect->AnchorMin(), .anchorMax = titleRect->AnchorMax(), .pivot = titleRect->Pivot(),
              .anchoredPosition = titleRect->AnchoredPosition(), .sizeDelta = titleRect->SizeDelta()};
  const engine::Json noTuning = engine::Json::object();
  GameObject* hotspot = ScreenBuilder(world, noTuning).Box(&settingsMain, rect, "CheatController");
  hotspot->AddComponent<engine::UiImage>(engine::UiImageDef{.color = Color::FromBytes(0, 0, 0, 0)});
  auto* controller = hotspot->AddComponent<CheatController>();
  controller->cheatGo = console;
  controller->inputField = field;
  controller->data = std::move(data);
  field->onEndEdit.Add(controller, &CheatController::OnEndEdit);
  return controller;
}

}  // namespace thunk::scene
