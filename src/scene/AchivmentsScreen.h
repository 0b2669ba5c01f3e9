#pragma once
// The achievements screen inside the screen controller's Achivments window: the taken/total
// counter, the scrolling grid of the 60 cards (children "New" and "Background" with "Icon"
// and "Checkmark"), the detail panel of the selected card, and the reward pop-up on its own
// canvas over the dimming layer. Tuning: "Gui/Achivments".
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace thunk {
class AchivmentsManager;
class GameManager;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

void BuildAchivmentsScreen(engine::World& world, engine::GameObject* window, AchivmentsManager& manager, GuiManager& gui,
                           GameManager& gameManager, int weaponCount);

}  // namespace thunk::scene
