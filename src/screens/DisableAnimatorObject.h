#pragma once
// Put on a window's exit state: when the state machine leaves it, the window is hidden.
#include "engine/animation/StateMachineBehaviour.h"

namespace thunk {

class DisableAnimatorObject final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace thunk
