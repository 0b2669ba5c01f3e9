#pragma once
// Builds the settings screen under a canvas: the main panel with its four switches, the
// language list (one toggle per language of the text table, named after it) and the
// consent panel. The screen's root starts hidden; the screen controller shows it. Label
// keys, colours and the language list's names come from the scene data.
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"
#include "scene/ScreenBuilder.h"

namespace thunk {
class GameManager;
class GuiManager;
class SettingsControl;
}  // namespace thunk

namespace thunk::scene {

// The key of each label the screen names (object name to text key), from the scene data.
const engine::Json& SettingsLabels(const engine::Json& tuning);

SettingsControl* BuildSettingsScreen(engine::World& world, engine::Transform* canvas, const engine::Json& tuning);

// Makes the built screen the settings pop-up: its close cross, the consent-cancel button on
// its consent panel, and the pop-up's state and animator.
void AddSettingsPopUpButtons(engine::World& world, SettingsControl& settings, const engine::Json& tuning,
                             GuiManager& gui, GameManager& gameManager);

}  // namespace thunk::scene
