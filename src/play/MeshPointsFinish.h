#pragma once
// On the points pictures' pop-up state: leaving it fires onFinishAnimation with the picture.
#include "engine/animation/StateMachineBehaviour.h"

namespace thunk {

class MeshPointsFinish : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace thunk
