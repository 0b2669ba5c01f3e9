#pragma once
// Builds the screen controller's canvas from data: the menu and play windows, the five side
// screens (each a window with a title, back and close buttons and an empty "Body" that the
// screen's content attaches to), the down bar, the dimming layer, every pop-up of
// "Gui/Windows", the flash and the console read-outs; and wires them into the GuiManager.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class GameManager;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

// tuning: the "GuiManager" section of the scene data (bar positions, store page, cloud wait).
void BuildGui(engine::World& world, engine::Transform* parent, const engine::Json& tuning, GuiManager& gui,
              GameManager& gameManager);

}  // namespace thunk::scene
