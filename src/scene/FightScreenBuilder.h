#pragma once
// The Fight screen, on its own canvas over the screen controller's dimming layer: the banner
// that starts a round (a tap), the round timer read-out and the three result windows (round won, round
// lost with its continue countdown ring, the prize after the last level). Each window pops in
// when shown and leaves through an exit animation whose end hides it. Built from
// data/Fight/FightScreen.json; wires the buttons to FightGeneration and the banner to the
// screen controller.
namespace engine {
class Transform;
class World;
}  // namespace engine

namespace thunk {
class FightGeneration;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

void BuildFightScreen(engine::World& world, engine::Transform* screens, GuiManager& gui, FightGeneration& fight);

}  // namespace thunk::scene
