#pragma once
// Fills the Weapons screen's body: the detail area (name, owned count, weight and coin bars,
// the turntable's picture with its drag area, logo, site button, the action buttons and the
// loading mark) over the card strip, whose eleven pages of weapon cards turn with the
// AutoScroller. Card pictures are drawn from the weapon files when a page first shows.
// Tuning: "Scene/MainScene" section "WeaponsScreen".
#include "engine/json/JsonFwd.h"
#include "engine/runtime/World.h"

namespace engine {
class GameObject;
}

namespace thunk {
class GameManager;
class GuiManager;
class ShopManager;
class WeaponPreview3D;
}  // namespace thunk

namespace thunk::scene {

void BuildWeaponsScreen(engine::World& world, engine::GameObject* window, ShopManager& shop, WeaponPreview3D* preview,
                        int weaponCount, GuiManager& gui, GameManager& gameManager, const engine::Json& tuning);

}  // namespace thunk::scene
