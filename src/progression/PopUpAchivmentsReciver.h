#pragma once
// On the reward pop-up's closing state: when the state is left, the achievements manager
// shows the next queued reward or closes the pop-up.
#include "engine/animation/StateMachineBehaviour.h"

namespace thunk {

class AchivmentsManager;

class PopUpAchivmentsReciver final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  void Send();

  // The scene's manager; when unset, the registry's.
  AchivmentsManager* manager = nullptr;
};

}  // namespace thunk
