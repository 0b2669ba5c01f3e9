#pragma once
// On the last state of the onboarding coach's exit animation: deactivates the animated object
// and tells that the coach has finished.
#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/object/GameObject.h"

namespace thunk {

class DisableFullTutor final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) override {
    animator.GetGameObject().SetActive(false);
    EventManager::FullTutorFinished();
  }
};

// A state marker of the tutorial animations; it reacts to nothing.
class ResetTrigerFullTutor final : public engine::StateMachineBehaviour {};

}  // namespace thunk
