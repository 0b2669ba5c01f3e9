/*
 * Starts a sound loop and a particle system on each swipe and ends both on a loss or a mode
 * switch, through the shared ResetKnife.
 */
#include "play/weapons/DestinyControl.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "engine/effects/ParticleSystem.h"

namespace thunk {

void DestinyControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &DestinyControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &DestinyControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &DestinyControl::OnSwitchMode, on);
  BindOne(EventManager::onKnifeThrusted, this, &DestinyControl::OnKnifeThrusted, on);
}

void DestinyControl::OnKnifeSwiped(float&) {
  StartLoop("destinyIdle");
  if (particlesMainSystem) particlesMainSystem->SetEmissionEnabled(true);
}

void DestinyControl::OnGameOver(engine::Collider*) { ResetKnife(); }
void DestinyControl::OnSwitchMode(GameMode) { ResetKnife(); }

// Stops emission rather than the object, so particles already in the air may live out their time,
// and the next swipe switches emission on again.
void DestinyControl::ResetKnife() {
  run = false;
  StopLoop();
  if (particlesMainSystem) particlesMainSystem->SetEmissionEnabled(false);
}

}  // namespace thunk
