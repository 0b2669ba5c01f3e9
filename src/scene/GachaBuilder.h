#pragma once
// The prize chest: its stage far below the play area on a layer of its own (the chest with its
// lid on a hinge, the coin piles), drawn by its own camera into the texture the chest's view
// shows; the view over play (tap area, count, weapon picture, tap hint, coin particles, the
// second-chest offer), the chest button with its ready mark on the play screen, and the
// reminder and skip pop-ups with their countdowns. Tuning: "Gui/RewardWindows" section "gacha".
#include "engine/json/Json.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace thunk {
class GachaControl;
class GameManager;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

class ScreenBuilder;

void BuildGacha(engine::World& world, ScreenBuilder& b, engine::GameObject* canvas, GuiManager& gui,
                GameManager& gameManager, GachaControl& gacha, const engine::Json& rewards);

}  // namespace thunk::scene
