/*
 * Describes a window's opening and closing as scale curves on its child "Card" and joins them into
 * a state machine. Enter plays first; the parameter "exit" leads to Exit, which moves on to Hidden
 * when its clip ends. No transition leads back from Hidden.
 */
#include "scene/WindowAnimation.h"

#include <string>
#include <utility>

#include "engine/animation/AnimatorController.h"
#include "screens/DisableAnimatorObject.h"

namespace thunk::scene {

namespace {

void AddScale(engine::AnimationClip& clip, const std::string& path, const engine::AnimationCurve& curve) {
  clip.tracks.push_back({path, engine::AnimatedProperty::LocalScaleX, curve});
  clip.tracks.push_back({path, engine::AnimatedProperty::LocalScaleY, curve});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PopWindowController() {
  using engine::AnimationCurve;
  // Built on the first call and then shared by all callers, who get it as const.
  static const auto controller = [] {
    engine::AnimationClip enter{.name = "WindowEnter", .length = 0.32f};
    AddScale(enter, "Card", AnimationCurve{{0, 0.55f, 0, 6}, {0.2f, 1.06f, 0, 0}, {0.32f, 1, 0, 0}});
    engine::AnimationClip exit{.name = "WindowExit", .length = 0.22f};
    // The card swells to 1.04 at 0.07 seconds, then shrinks to 0.4 at 0.22. Hidden holds the same
    // 0.4, so the size doesn't jump between the states.
    AddScale(exit, "Card", AnimationCurve{{0, 1, 0, 0}, {0.07f, 1.04f, 0, 0}, {0.22f, 0.4f, -6, 0}});
    engine::AnimationClip hidden{.name = "WindowHidden", .length = 0.05f};
    AddScale(hidden, "Card", AnimationCurve::Constant(0, 0.05f, 0.4f));
    return engine::AnimatorController::Create({
        .name = "PopWindow",
        .parameters = {{.name = "exit"}},
        .states = {{.name = "Enter", .clip = engine::AnimationClip::Create(std::move(enter))},
                   {.name = "Exit", .clip = engine::AnimationClip::Create(std::move(exit)),
                    .behaviours = {[] { return std::make_unique<DisableAnimatorObject>(); }}},
                   {.name = "Hidden", .clip = engine::AnimationClip::Create(std::move(hidden))}},
        .transitions = {{.from = "Enter", .to = "Exit", .conditions = {{.parameter = "exit"}}},
                        {.from = "Exit", .to = "Hidden", .hasExitTime = true}},
        .defaultState = "Enter",
    });
  }();
  return controller;
}

}  // namespace thunk::scene
