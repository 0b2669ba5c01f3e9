/*
 * Latches on the first collider tagged as a weapon part, so the parts that follow it in trigger
 * neither the animation nor the sound again.
 */
#include "play/TriggerAnimation.h"

#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"

namespace thunk {

void TriggerAnimation::Awake() { anim = GetComponent<engine::Animator>(); }

void TriggerAnimation::OnTriggerEnter(engine::Collider& other) {
  if (played) return;
  if (!other.CompareTag("NonHitBlade") && !other.CompareTag("Blade") && !other.CompareTag("Handle")) return;
  played = true;
  if (anim) anim->SetTrigger("action");
  SoundManager::Play("platformApple");
}

void TriggerAnimation::ResetAdd() {
  if (anim) anim->SetTrigger("reset");
  // Clearing the latch lets the next weapon part start the action again.
  played = false;
}

}  // namespace thunk
