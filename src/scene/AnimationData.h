#pragma once
// Animator controllers made from "Gui/Animations": clips of keyed tracks ([time, value]
// pairs joined by straight lines), and controllers of parameters, states (a clip, a speed,
// exit receivers by name) and transitions (trigger conditions, an exit time).
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"

namespace thunk::scene {

// The named controller of "Gui/Animations", made once and shared; null (logged) when the
// data has no such controller.
std::shared_ptr<const engine::AnimatorController> GuiAnimation(const std::string& name);
// The same from another animations asset of the same form (the onboarding's own).
std::shared_ptr<const engine::AnimatorController> AnimationFromAsset(const std::string& asset, const std::string& name);

}  // namespace thunk::scene
