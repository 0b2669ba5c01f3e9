#pragma once
// Builds the consent window under a canvas: a title, a short text, the agreement toggle and
// the play-now button, which stays not interactable until the toggle is on. The window
// starts hidden; the screen controller shows it until consent is given. The toggle reports
// to `GuiManager.ToggleSetActiveGDPRButton`, the button calls `GameManager.GDPRPlayNow`.
// Label keys come from the scene data.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class GameManager;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

// Wires the window and its controls into `gui`; returns the window's root.
engine::GameObject* BuildConsentScreen(engine::World& world, engine::Transform* canvas, const engine::Json& tuning,
                                       GuiManager& gui, GameManager& gameManager);

}  // namespace thunk::scene
