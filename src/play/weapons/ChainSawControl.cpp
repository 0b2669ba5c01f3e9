/*
 * Ties the saw's sound, animation and two particle systems to the weapon's events. A swipe
 * switches the running effects on, a stick adds the second system, and each way of ending goes
 * through ResetSaw.
 */
#include "play/weapons/ChainSawControl.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"

namespace thunk {

void ChainSawControl::Init() {
  animator = GetComponent<engine::Animator>();
  run = false;
}

// One list serves both adding and removing, so a handler added here is also removed.
void ChainSawControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &ChainSawControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &ChainSawControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &ChainSawControl::OnSwitchMode, on);
  BindOne(EventManager::onKnifeThrusted, this, &ChainSawControl::OnKnifeThrusted, on);
}

void ChainSawControl::OnKnifeSwiped(float&) {
  StartLoop("sawIdle");
  if (particlesMainSystem) particlesMainSystem->SetEmissionEnabled(true);
  if (animator) animator->SetEnabled(true);
  // A new throw ends the contact effect that the last stick switched on.
  if (particlesThrustSystem) particlesThrustSystem->SetEmissionEnabled(false);
}

void ChainSawControl::OnKnifeThrusted(engine::Vector3, bool) {
  if (particlesThrustSystem) particlesThrustSystem->SetEmissionEnabled(true);
}

void ChainSawControl::OnGameOver(engine::Collider*) { ResetSaw(); }
void ChainSawControl::OnSwitchMode(GameMode) { ResetSaw(); }

void ChainSawControl::ResetSaw() {
  run = false;
  StopLoop();
  if (particlesMainSystem) particlesMainSystem->SetEmissionEnabled(false);
  if (particlesThrustSystem) particlesThrustSystem->SetEmissionEnabled(false);
  // Disabling the animator holds the saw still; the next swipe enables it again.
  if (animator) animator->SetEnabled(false);
}

}  // namespace thunk
