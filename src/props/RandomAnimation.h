#pragma once
// Animator state behaviours that vary a looping animation: SetRandomFrame starts it at a
// random point ("frame" from 0.00 to 0.99), SetRandomNextStage picks the next stage ("random"
// from minRange up to maxRange, maxRange excluded).
#include "engine/animation/StateMachineBehaviour.h"

namespace thunk {

class SetRandomFrame final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override;
};

class SetRandomNextStage final : public engine::StateMachineBehaviour {
 public:
  SetRandomNextStage(int min, int max) : minRange(min), maxRange(max) {}
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) override;
  int minRange = 0;
  int maxRange = 1;
};

}  // namespace thunk
