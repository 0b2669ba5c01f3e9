#pragma once
// The reward windows of the progression folder on their own canvas above the screen
// controller's dimming layer (the premium daily reward's notice, the bank's pop-ups), and
// the bank screen's body.
#include "engine/json/JsonFwd.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace thunk {
class GameManager;
class GuiManager;
class PremiumRewardControl;
}  // namespace thunk

namespace thunk::scene {

// Builds the windows of "Gui/RewardWindows" under parent and hands them to their controls.
void BuildRewards(engine::World& world, engine::Transform* parent, const engine::Json& tuning, GuiManager& gui,
                  GameManager& gameManager, PremiumRewardControl* premium);

}  // namespace thunk::scene
