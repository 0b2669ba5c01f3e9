#pragma once
// The Menu's logo from "Gui/Logo": the game's name as extruded, bevelled letters on a stage
// of its own, drawn by its camera into a picture on the Menu window that LogoControl tilts.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace thunk::scene {

class ScreenBuilder;

void BuildLogo(engine::World& world, ScreenBuilder& b, engine::GameObject* menuWindow);

}  // namespace thunk::scene
