/*
 * Runs the tool by switching its animator and its particle emission on and off. A swipe enables
 * the animator and stops emission, a stick starts emission, and ResetSaw turns off both along with
 * the loop. Loss, mode switch and deactivation all end there.
 */
#include "play/weapons/PerfControl.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"

namespace thunk {

void PerfControl::Init() {
  animator = GetComponent<engine::Animator>();
  run = false;
}

void PerfControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &PerfControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &PerfControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &PerfControl::OnSwitchMode, on);
  BindOne(EventManager::onKnifeThrusted, this, &PerfControl::OnKnifeThrusted, on);
}

void PerfControl::OnKnifeSwiped(float&) {
  StartLoop("perfIdle");
  if (animator) animator->SetEnabled(true);
  // The swipe pulls the tool out of what it was stuck in, so only the particles end here; the loop
  // and animation carry on in flight.
  if (particlesThrustSystem) particlesThrustSystem->SetEmissionEnabled(false);
}

void PerfControl::OnKnifeThrusted(engine::Vector3, bool) {
  if (particlesThrustSystem) particlesThrustSystem->SetEmissionEnabled(true);
}

void PerfControl::OnGameOver(engine::Collider*) { ResetSaw(); }
void PerfControl::OnSwitchMode(GameMode) { ResetSaw(); }

void PerfControl::ResetSaw() {
  run = false;
  StopLoop();
  if (particlesThrustSystem) particlesThrustSystem->SetEmissionEnabled(false);
  if (animator) animator->SetEnabled(false);
}

}  // namespace thunk
