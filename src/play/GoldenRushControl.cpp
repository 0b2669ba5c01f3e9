/*
 * Counts golden rushes and fires the banner animator's triggers, listening for mode switches from
 * Awake to OnDestroy.
 */
#include "play/GoldenRushControl.h"

#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"

namespace thunk {

void GoldenRushControl::Awake() {
  anim = GetGameObject().GetComponent<engine::Animator>();
  EventManager::onSwitchMode.Add(this, &GoldenRushControl::SwitchMode);
}

void GoldenRushControl::OnDestroy() { EventManager::onSwitchMode.Remove(this, &GoldenRushControl::SwitchMode); }

// The rush counts even without an animator.
void GoldenRushControl::SetGoldenRush() {
  ++rushes;
  if (anim) anim->SetTrigger("enter");
}

// A switch before the animator is initialised sends no trigger.
void GoldenRushControl::SwitchMode(GameMode) {
  if (anim && anim->IsInitialized()) anim->SetTrigger("reset");
}

}  // namespace thunk
