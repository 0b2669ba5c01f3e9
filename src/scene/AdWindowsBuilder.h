#pragma once
// The ads' windows in the screens' look: the weapon offer's weapon and video count, the
// cool-down pop-up's timer and reminder, the shop's watch-button timer, and the full-screen
// cross-promotion clip with its banner (data/Ads/CrossPromo.json).
#include "engine/json/JsonFwd.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace thunk {
class GameManager;
class GuiManager;
class RewardedCrossPromoControl;
class ShopManager;
}  // namespace thunk

namespace thunk::scene {

void BuildAdWindows(engine::World& world, engine::Transform* screens, GuiManager& gui, GameManager& gameManager,
                    ShopManager* shop, int weaponCount, RewardedCrossPromoControl& promo);

}  // namespace thunk::scene
