/*
 * Switches off the animator's own object when the state carrying this behaviour is left.
 */
#include "screens/DisableAnimatorObject.h"

#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"

namespace thunk {

void DisableAnimatorObject::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.GetGameObject().SetActive(false);
}

}  // namespace thunk
