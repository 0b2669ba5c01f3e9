#pragma once
// The play screen's heads-up in the theme: coin counter with its burst, the mode's best, the
// big current number with its copy, the Endless, Trees and Target objects, the shared left
// arrow, the smile, and the price read-out and combo timer bar (placed, hidden).
namespace engine {
class GameObject;
}

namespace thunk {
class GameManager;
class GamePlayModule;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

class ScreenBuilder;

void BuildPlayReadOuts(ScreenBuilder& b, engine::GameObject* window, GuiManager& gui, GameManager& gameManager);
// The mode counters built with the rules of play (prize, combo, chest, lives, attempts) and the
// Race checkpoint control become the controller's per-mode read-outs.
void AttachModeReadOuts(GuiManager& gui, GamePlayModule& play);
// The notice (toast) over the controller's canvas, with the notice queue on it.
void BuildNotice(ScreenBuilder& b, engine::GameObject* canvas);

}  // namespace thunk::scene
