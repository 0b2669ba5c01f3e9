#pragma once
// The about screen on its own canvas above the consent window: the credits (and, when a policy
// page cannot be opened, the policy) scrolling slowly between a title ribbon and a bottom bar
// with the rating and social links; the documents come from data/About.
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace thunk {
class GameManager;
class GuiManager;
}  // namespace thunk

namespace thunk::scene {

class ScreenBuilder;

inline constexpr int kAboutSortingOrder = 30;

// The line of the two policy links ("Privacy policy · Terms of use") in the link colour,
// opened by a click on either.
engine::GameObject* AddPolicyLinks(ScreenBuilder& b, engine::GameObject* parent, const engine::RectDef& rect,
                                   GuiManager& gui);

void BuildAbout(engine::World& world, engine::Transform* parent, GuiManager& gui, GameManager& gameManager);

}  // namespace thunk::scene
