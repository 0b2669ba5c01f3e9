/*
 * Tells listeners which object's animation ended by passing on its transform when the state exits.
 */
#include "play/MeshPointsFinish.h"

#include "core/EventManager.h"
#include "engine/animation/Animator.h"

namespace thunk {

void MeshPointsFinish::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  EventManager::FinishAnimation(&animator.GetTransform());
}

}  // namespace thunk
