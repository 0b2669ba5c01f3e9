#pragma once
// Builds the Race pieces of the play screen on the screen controller's canvas: the checkpoint
// button with its message and its window, the scissors' offer window, and the slide tutorial
// (lives, ladder, checkpoint) that the screen controller shows once; and hands the lives
// widget and the checkpoint control to the screen controller as the Race read-outs.
#include <vector>

namespace thunk {
class GameManager;
class GamePlayModule;
class GuiManager;
class ScissorsControl;
}  // namespace thunk

namespace engine {
class World;
}

namespace thunk::scene {

void BuildRaceScreens(engine::World& world, GuiManager& gui, GameManager& gameManager, GamePlayModule& play,
                      const std::vector<ScissorsControl*>& scissors);

}  // namespace thunk::scene
