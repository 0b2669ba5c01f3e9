#pragma once
// The pop-up template: a full-screen window holding a centred panel with a title ribbon, a
// body text, a row of one or two big buttons and a close cross; the window carries the
// screen controller's pop-up state and the animator of its opening and exit.
#include <string>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace thunk {
class GameManager;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

class ScreenBuilder;

struct PopUpParts {
  engine::GameObject* window = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Text* title = nullptr;
  engine::Text* body = nullptr;
  std::vector<engine::Button*> buttons;
  engine::GameObject* close = nullptr;
};

// Builds one pop-up of "Gui/Windows" under parent (inactive) and binds its buttons.
PopUpParts BuildPopUp(ScreenBuilder& b, engine::GameObject* parent, const engine::Json& def, GuiManager& gui,
                      GameManager& gameManager);

// Binds a button to a named action: a screen controller handler, "Game.<handler>" of the game
// manager, or one of the few that take arguments. False (logged) for an unknown name.
bool BindAction(engine::Button& button, const std::string& action, GuiManager& gui, GameManager& gameManager);

}  // namespace thunk::scene
