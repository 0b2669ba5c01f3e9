/*
 * Stops and restarts the platform's motion by comparing the collider the weapon landed on with the
 * one cached in Awake. OnEnable subscribes to the two landing events and OnDisable removes both,
 * so a disabled platform does not react to them. Both handlers go through SetMoving, which keeps
 * the flag, the animator and the audio source in step. The animation calls back into
 * AnimationSound by name, through the event table.
 */
#include "modes/endless/EndlessMovedPlatformControl.h"

#include "core/EventManager.h"
#include "core/SoundClipOf.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"

namespace thunk {

void EndlessMovedPlatformControl::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
  aSource_ = GetComponent<engine::AudioSource>();
  // A clip set in the scene wins; the default one is filled in only when there is none.
  if (aSource_ && !aSource_->Clip()) aSource_->SetClip(SoundClipOf("movedPlatformStop"));
  curCollider = GetGameObject().GetComponentInChildren<engine::Collider>(true);
  colliderTransform = curCollider ? &curCollider->GetGameObject().GetTransform() : nullptr;
  gameManager_ = ServiceProvider::GameManager();
}

bool EndlessMovedPlatformControl::SoundOn() const {
  return gameManager_ && gameManager_->pdCollector && gameManager_->DataU1().sound;
}

void EndlessMovedPlatformControl::OnEnable() {
  EventManager::onNewThrust.Add(this, &EndlessMovedPlatformControl::OnNewThrust);
  EventManager::onFirstGeneration.Add(this, &EndlessMovedPlatformControl::FirstGeneration);
  if (aSource_) aSource_->SetEnabled(SoundOn());
}

void EndlessMovedPlatformControl::OnDisable() {
  EventManager::onNewThrust.Remove(this, &EndlessMovedPlatformControl::OnNewThrust);
  EventManager::onFirstGeneration.Remove(this, &EndlessMovedPlatformControl::FirstGeneration);
}

void EndlessMovedPlatformControl::SetMoving(bool on) {
  moving = on;
  if (anim) anim->SetEnabled(on);
  // A disabled source also silences AnimationSound, which checks it before playing.
  if (aSource_) aSource_->SetEnabled(on && SoundOn());
}

void EndlessMovedPlatformControl::OnNewThrust(engine::Collider* col, bool) {
  if (col && col == curCollider) {
    SetMoving(false);
    // Played through SoundManager because SetMoving has just disabled this object's own source.
    SoundManager::Play("movedPlatformStop");
  } else {
    SetMoving(true);
  }
}

// Only ever stops the motion: a start on another object leaves this one as it was.
void EndlessMovedPlatformControl::FirstGeneration(engine::Transform* spawn) {
  if (spawn && spawn == colliderTransform) SetMoving(false);
}

void EndlessMovedPlatformControl::AnimationSound() {
  if (aSource_ && aSource_->Enabled()) aSource_->Play();
}

bool EndlessMovedPlatformControl::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  static const engine::AnimationEventTable<EndlessMovedPlatformControl> table{
      {"AnimationSound", &EndlessMovedPlatformControl::AnimationSound}};
  return table.Call(*this, event);
}

}  // namespace thunk
