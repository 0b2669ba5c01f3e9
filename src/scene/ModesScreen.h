#pragma once
// Builds the modes screen from "Modes/ModeCards": the cards of the modes manager (kind,
// mode, price, template), the carousel on its strip with its tuning, the controls under the
// card in focus, the plain button that opens the screen, and the card templates: a painted
// face with the mode's picture and title, and a lock that answers "EnableLock",
// "DisableLock" and "Unlock".
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace thunk {
class ClassProvider;
class ModesManager;
}  // namespace thunk

namespace thunk::scene {

// Reads the cards into the manager; logs and skips a card of an unknown mode or kind.
void LoadModeCards(ModesManager& manager, const engine::Json& data);
// One placed card of the named template, hidden lock included; null for an unknown name.
engine::GameObject* BuildModeCard(engine::World& world, const engine::Json& data, const std::string& name,
                                  engine::Transform* parent);
// The screen under its own canvas, hidden, and its opening button.
void BuildModesScreen(engine::World& world, engine::Transform* root, ClassProvider& provider);

}  // namespace thunk::scene
