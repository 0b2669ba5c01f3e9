#pragma once
// The daily-quests window on its own canvas (the sliding group with three cards, the
// congratulation group, the countdown, the dimming and the coins of the flight), the menu's
// quest button on the play screen and the completion toast, from "Gui/DailyQuests"; wires
// them to the quest controller, the screen controller and the player records.
namespace engine {
class Transform;
class World;
}  // namespace engine

namespace thunk {
class DailyQuestsControl;
class GameManager;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

void BuildDailyQuests(engine::World& world, engine::Transform* parent, GuiManager& gui, GameManager& gameManager,
                      DailyQuestsControl& quests);

}  // namespace thunk::scene
