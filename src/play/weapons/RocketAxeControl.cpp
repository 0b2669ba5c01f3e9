/*
 * Starts a rocket task for each swipe, which learns only after its wait which way the throw went.
 * Turbo compares the spin before and after: a turn toward negative z lights the flame and adds
 * torque, anything else puts the rocket out. Up to four tasks run side by side in turbo_, and
 * stopping them goes through ResetAxeExcept.
 */
#include "play/weapons/RocketAxeControl.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"

namespace thunk {

void RocketAxeControl::Init() {
  curveLength = curve.LastKeyTime();
  thisRig = GetComponent<engine::Rigidbody>();
  // The waits are built with 0 seconds and get their real length here, since startTimer is set in
  // the scene.
  for (auto& w : waitStart_) w = engine::WaitForSeconds(startTimer);
  run = false;
}

void RocketAxeControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &RocketAxeControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &RocketAxeControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &RocketAxeControl::OnSwitchMode, on);
}

bool RocketAxeControl::Burning() const { return particlesMainSystem && particlesMainSystem->EmissionEnabled(); }

void RocketAxeControl::OnKnifeSwiped(float&) {
  // A rocket that still runs goes on beside the new one.
  int slot = 0;
  while (slot < kTurbos && turbo_[slot].IsRunning()) ++slot;
  // All four slots are busy, so a fifth swipe stops the rocket in slot 0 and reuses its place.
  if (slot == kTurbos) {
    slot = 0;
    StopTask(turbo_[0]);
  }
  turbo_[slot] = StartTask(Turbo(slot));
}

engine::Task RocketAxeControl::Turbo(int slot) {
  if (!thisRig) co_return;
  const float startSpin = thisRig->AngularVelocity().z;
  co_await waitStart_[slot];
  // Only a throw to the right turns the negative way about z.
  if (thisRig->AngularVelocity().z >= startSpin) {
    // Spares its own slot, because this code is running inside that task; it ends by co_return
    // instead, while the other rockets are stopped.
    ResetAxeExcept(slot);
    co_return;
  }
  if (SoundOn() && !run) {
    SoundManager::Play("fireaxeStart");
    StartLoop("fireaxeIdle");
  }
  if (particlesMainSystem) particlesMainSystem->SetEmissionEnabled(true);
  const double t0 = engine::Time::Now();
  for (float t = 0; t <= curveLength; t = static_cast<float>(engine::Time::Now() - t0)) {
    // The minus sign pushes the same way the throw already turns, and the mass factor scales the
    // push with the axe's weight. A curve value of 0.5 and a mass of 2 give a torque of -10000.
    thisRig->AddTorque({0, 0, curve.Evaluate(t) * -10000 * thisRig->Mass()}, engine::ForceMode::Force);
    co_await engine::NextFrame();
  }
}

void RocketAxeControl::OnGameOver(engine::Collider*) { ResetAxe(); }
void RocketAxeControl::OnSwitchMode(GameMode) { ResetAxe(); }
void RocketAxeControl::ResetAxe() { ResetAxeExcept(-1); }

void RocketAxeControl::ResetAxeExcept(int slot) {
  // No slot has the index -1, so ResetAxe stops all four.
  for (int i = 0; i < kTurbos; ++i)
    if (i != slot) StopTask(turbo_[i]);
  if (particlesMainSystem) particlesMainSystem->SetEmissionEnabled(false);
  run = false;
  StopLoop();
}

}  // namespace thunk
