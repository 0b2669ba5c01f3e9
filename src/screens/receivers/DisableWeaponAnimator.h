#pragma once
// On the last state of a weapon card's exit animation: deactivates the animated object when the state is left.
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/object/GameObject.h"

namespace thunk {

class DisableWeaponAnimator final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
    animator.GetGameObject().SetActive(false);
  }
};

}  // namespace thunk
