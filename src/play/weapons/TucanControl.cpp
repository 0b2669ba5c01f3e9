/*
 * Drives a weapon's looped sound, animator triggers and particle emission from the event bus. A
 * swipe starts them, and a landing or a target hit ends them through Thrust. A loss, a mode switch
 * or deactivation goes through ResetTucan, which also clears run so that the next swipe can start
 * the loop again.
 */
#include "play/weapons/TucanControl.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"

namespace thunk {

void TucanControl::Init() {
  animator = GetComponent<engine::Animator>();
  run = false;
}

void TucanControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &TucanControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &TucanControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &TucanControl::OnSwitchMode, on);
  BindOne(EventManager::onKnifeThrusted, this, &TucanControl::OnKnifeThrusted, on);
  BindOne(EventManager::onKnifeTarget, this, &TucanControl::OnKnifeTarget, on);
}

void TucanControl::OnKnifeSwiped(float&) {
  // With sound off StartLoop returns before it sets run, so the cry can still start on a later
  // swipe once sound is on.
  StartLoop("tukanCry");
  if (animator) animator->SetTrigger("fly");
  if (particlesMainSystem) particlesMainSystem->SetEmissionEnabled(true);
}

void TucanControl::OnKnifeThrusted(engine::Vector3, bool) { Thrust(); }
void TucanControl::OnKnifeTarget(int&) { Thrust(); }

// The cry stops, but run stays set: later throws fly silent until the next reset.
void TucanControl::Thrust() {
  StopLoop();
  if (animator) animator->SetTrigger("hit");
  if (particlesMainSystem) particlesMainSystem->SetEmissionEnabled(false);
}

void TucanControl::OnGameOver(engine::Collider*) { ResetTucan(); }
void TucanControl::OnSwitchMode(GameMode) { ResetTucan(); }

void TucanControl::ResetTucan() {
  run = false;
  StopLoop();
  // Deactivation comes through here too, so the trigger goes only to an animator that is already
  // initialized.
  if (animator && animator->IsInitialized()) animator->SetTrigger("reset");
  if (particlesMainSystem) particlesMainSystem->SetEmissionEnabled(false);
}

}  // namespace thunk
