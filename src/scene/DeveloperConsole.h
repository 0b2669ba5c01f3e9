#pragma once
// The developer console in the scene: a hidden element over the settings pop-up's title
// that carries the CheatController, and the console, a one-line field on a panel at the top
// of the screen on its own canvas over every other window, hidden until ten presses open it.
// Only a developer build (the THUNK_DEVELOPER_CONSOLE option) places it; tests build it on
// any scene.
#include "engine/runtime/World.h"
#include "screens/CheatsData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace thunk {
class CheatController;
}

namespace thunk::scene {

// True in a developer build.
bool DeveloperConsolePlaced();

// Builds the console with these codes; the hidden element goes into the settings panel
// `settingsMain`, over its "Title", and the console's canvas under `screens`.
CheatController* BuildDeveloperConsole(engine::World& world, engine::Transform* screens, engine::GameObject& settingsMain,
                                       CheatsData data);

}  // namespace thunk::scene
