#pragma once
// On the last state of the flying coins' animation: deactivates the parent of the animated
// object when the state is left.
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace thunk {

class DisableCoinsParentAnimator final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
    if (engine::Transform* parent = animator.GetTransform().Parent()) parent->GetGameObject().SetActive(false);
  }
};

}  // namespace thunk
