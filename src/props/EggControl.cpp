/*
 * Answers each press with an animation, one particle and one coin until the count runs out.
 */
#include "props/EggControl.h"

#include "engine/object/GameObject.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"

namespace thunk {

void EggControl::Awake() {
  animator = GetComponent<engine::Animator>();
  particles = GetComponentInChildren<engine::ParticleSystem>(true);
  gm = ServiceProvider::GameManager();
}

void EggControl::OnPointerDown(engine::PointerEventData&) {
  // Tested before the increment: counts 0 to 50 pay, which makes 51 presses.
  if (count > 50) return;
  if (animator) animator->SetTrigger("action");
  if (particles) particles->Emit(1);
  if (gm) gm->SetMoney(1);
  ++count;
}

}  // namespace thunk
