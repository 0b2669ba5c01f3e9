/*
 * Feeds a random number to the animator whenever a state is entered, under a fixed parameter name.
 * An integer draw of 37 becomes frame 0.37.
 */
#include "props/RandomAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/random/Random.h"

namespace thunk {

void SetRandomFrame::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.SetFloat("frame", static_cast<float>(engine::Random::Main().Range(0, 100)) * 0.01f);
}

void SetRandomNextStage::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.SetInteger("random", engine::Random::Main().Range(minRange, maxRange));
}

}  // namespace thunk
