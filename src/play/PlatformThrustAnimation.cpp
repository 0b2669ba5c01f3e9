/*
 * While enabled, it hears every new thrust and passes on to the animator only those that hit the
 * collider Awake found on this object.
 */
#include "play/PlatformThrustAnimation.h"

#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"

namespace thunk {

void PlatformThrustAnimation::Awake() {
  thisCollider = GetComponent<engine::Collider>();
  animator = GetComponent<engine::Animator>();
}

void PlatformThrustAnimation::OnEnable() { EventManager::onNewThrust.Add(this, &PlatformThrustAnimation::NewThrust); }
void PlatformThrustAnimation::OnDisable() {
  EventManager::onNewThrust.Remove(this, &PlatformThrustAnimation::NewThrust);
}

void PlatformThrustAnimation::NewThrust(engine::Collider* col, bool) {
  // The null test matters because thisCollider is null when the object has none, and two nulls
  // would compare equal.
  if (col && col == thisCollider && animator) animator->SetTrigger("action");
}

void PlatformThrustAnimation::ResetAdd() {
  if (animator) animator->SetTrigger("reset");
}

}  // namespace thunk
