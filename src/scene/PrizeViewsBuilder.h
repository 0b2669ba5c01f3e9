#pragma once
// Interface pieces shared by the reward windows: the coin particles that fly to the balance
// (a particle system drawn on the canvas), the celebration particles, the weapon picture (the
// turntable's texture), the flight curve, and the prize pop-up of play. Tuning: "Gui/RewardWindows".
#include "engine/animation/AnimationCurve.h"
#include "engine/json/Json.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
class ParticleSystem;
class World;
}  // namespace engine

namespace thunk {
class GuiManager;
class PrizeCostControl;
}  // namespace thunk

namespace thunk::scene {

class ScreenBuilder;

// A curve from [[time, value], ...], smooth between the keys.
engine::AnimationCurve CurveOf(const engine::Json& keys, engine::AnimationCurve fallback);
// A full-box layer of interface particles under parent, hidden; the system is returned.
// sprite: an icon name ("" for the soft dot).
engine::ParticleSystem* BuildUiParticles(ScreenBuilder& b, engine::GameObject* parent, const std::string& name,
                                         const engine::Json& def, const std::string& sprite);
// The picture of the prize weapon: the turntable's texture in a box, hidden.
engine::GameObject* BuildWeaponPicture(ScreenBuilder& b, engine::GameObject* parent, const engine::RectDef& rect);
// The prize pop-up of play on the control's own object: a canvas, the panel with the amount,
// its animator ("shoot", "exit") and the coins flying to the balance.
void BuildPrizePopUp(engine::World& world, ScreenBuilder& b, PrizeCostControl& control, GuiManager& gui,
                     const engine::Json& def);

}  // namespace thunk::scene
