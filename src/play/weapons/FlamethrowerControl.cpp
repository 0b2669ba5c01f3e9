/*
 * Lights the flame on a landing and puts it out on a loss, a mode switch or deactivation. Sticks
 * and target hits share Thrust, and the ways out share ResetFlamer, whose flag decides whether the
 * fail smoke goes too. Both work through run: it keeps the start sound and loop from beginning
 * twice.
 */
#include "play/weapons/FlamethrowerControl.h"

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "engine/object/GameObject.h"

namespace thunk {

void FlamethrowerControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &FlamethrowerControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &FlamethrowerControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &FlamethrowerControl::OnSwitchMode, on);
  BindOne(EventManager::onKnifeThrusted, this, &FlamethrowerControl::OnKnifeThrusted, on);
  BindOne(EventManager::onKnifeTarget, this, &FlamethrowerControl::OnKnifeTarget, on);
}

void FlamethrowerControl::OnKnifeThrusted(engine::Vector3, bool) { Thrust(); }
void FlamethrowerControl::OnKnifeTarget(int&) { Thrust(); }

void FlamethrowerControl::Thrust() {
  if (SoundOn() && !run) {
    SoundManager::Play("flamethrowerStart");
    StartLoop("flamethrowerFire");
  }
  // Tested apart from the sound, so the flame lights with sound off too; one already showing is
  // left alone.
  if (particlesMainGo && !particlesMainGo->ActiveSelf()) ShowParticles(particlesMainGo.Get(), true);
}

void FlamethrowerControl::OnKnifeSwiped(float&) {
  if (particlesFailGo) ShowParticles(particlesFailGo.Get(), false);
}

void FlamethrowerControl::OnGameOver(engine::Collider*) {
  // Must come before the reset, which clears run; passing false then keeps this smoke visible.
  if (run && particlesFailGo) ShowParticles(particlesFailGo.Get(), true);
  ResetFlamer(false);
}

void FlamethrowerControl::OnSwitchMode(GameMode) { ResetFlamer(true); }

void FlamethrowerControl::ResetFlamer(bool full) {
  run = false;
  StopLoop();
  if (particlesMainGo) ShowParticles(particlesMainGo.Get(), false);
  if (full && particlesFailGo) ShowParticles(particlesFailGo.Get(), false);
}

}  // namespace thunk
