#pragma once
// On the last state of the prize chest window's exit animation: deactivates the animated object when the state is left.
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/object/GameObject.h"

namespace thunk {

class DisablePopUpGachaWindow final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
    animator.GetGameObject().SetActive(false);
  }
};

}  // namespace thunk
