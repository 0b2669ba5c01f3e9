/*
 * Takes over a thrown weapon's flight with a delayed task. A swipe that passes the mode, chance
 * and strength tests starts Navigation in one of a few slots; the task waits, stops the body,
 * turns it along the curve and drives it down with an impulse. The landing, loss, restart and mode
 * switch handlers and deactivation meet in ResetKnife, which hides the beam and ends the tasks.
 */
#include "play/weapons/VorlaneControl.h"

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"

namespace thunk {

namespace {

// Interpolation by t, not clamped to [0, 1], along the shorter way.
engine::Quaternion LerpUnclamped(const engine::Quaternion& a, engine::Quaternion b, float t) {
  // A quaternion and its negative are the same rotation; a negative dot product means b lies on
  // the far side, so it is negated to avoid the long way round.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return engine::Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

}  // namespace

void VorlaneControl::Init() {
  rig = GetComponent<engine::Rigidbody>();
  thisTransform = &GetTransform();
  curveLenght = curve.LastKeyTime();
}

void VorlaneControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &VorlaneControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &VorlaneControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &VorlaneControl::OnSwitchMode, on);
  BindOne(EventManager::onRestart, this, &VorlaneControl::OnRestart, on);
  BindOne(EventManager::onKnifeThrusted, this, &VorlaneControl::OnKnifeThrusted, on);
  BindOne(EventManager::onKnifeTarget, this, &VorlaneControl::OnKnifeTarget, on);
}

// An aim counts as running from its initial wait until its impulse has been given.
bool VorlaneControl::Aiming() const {
  for (const engine::TaskHandle& h : navigation_)
    if (h.IsRunning()) return true;
  return false;
}

void VorlaneControl::OnKnifeSwiped(float& value) {
  // The first throw qualifies without drawing a random number. It is used up even when the mode or
  // the strength test then rejects it.
  const bool qualifies = !alreadyFirstThrow || engine::Random::Main().Range(0, 3) == 0;
  alreadyFirstThrow = true;
  if (Mode() != GameMode::Meditation || !qualifies || value <= threshold) return;
  // An aim that still runs goes on beside the new one.
  int slot = 0;
  while (slot < kAims && navigation_[slot].IsRunning()) ++slot;
  // With every slot busy, the aim in slot 0 is stopped and its slot reused.
  if (slot == kAims) {
    slot = 0;
    StopTask(navigation_[0]);
  }
  navigation_[slot] = StartTask(Navigation(slot));
}

engine::Task VorlaneControl::Navigation(int slot) {
  co_await wait1s_[slot];
  SoundManager::Play("tacticalLazer");
  if (laserBeam) laserBeam->SetActive(true);
  if (rig) {
    rig->SetVelocity(engine::Vector3::Zero());
    rig->SetAngularVelocity(engine::Vector3::Zero());
  }
  const double t0 = engine::Time::Now();
  const engine::Quaternion start = thisTransform->LocalRotation();
  const engine::Quaternion end = engine::Quaternion::Identity();
  // Time is read from the clock, so the number of steps follows the frame rate, and the last step
  // may fall a little short of the curve's end.
  for (float t = 0; t <= curveLenght; t = static_cast<float>(engine::Time::Now() - t0)) {
    thisTransform->SetLocalRotation(LerpUnclamped(start, end, curve.Evaluate(t)));
    co_await engine::NextFrame();
  }
  if (rig) {
    // A kinematic body ignores forces, so this has to come before the impulse.
    rig->SetIsKinematic(false);
    rig->AddForce({0, -force, 0}, engine::ForceMode::Impulse);
  }
}

void VorlaneControl::ResetKnife() {
  if (laserBeam) laserBeam->SetActive(false);
  for (engine::TaskHandle& h : navigation_) StopTask(h);
}

void VorlaneControl::OnGameOver(engine::Collider*) { ResetKnife(); }
void VorlaneControl::OnSwitchMode(GameMode) { ResetKnife(); }
void VorlaneControl::OnRestart() { ResetKnife(); }
void VorlaneControl::OnKnifeThrusted(engine::Vector3, bool) { ResetKnife(); }

void VorlaneControl::Deactivated() {
  ResetKnife();
  // Landings and restarts keep this flag; only deactivation clears it, so the first swipe after
  // the weapon is taken up again qualifies for certain.
  alreadyFirstThrow = false;
}

}  // namespace thunk
