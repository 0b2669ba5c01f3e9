/*
 * Closes the mark on a strong swipe and drives its spin from a task. OnKnifeSwiped sets isClosed
 * and starts Rotate in a free slot of spins_; a later stick reads isClosed to decide whether to
 * open. Rotate speeds up, brakes and levels out in turn, timed by the curve lengths that Init
 * reads. A stick, loss, mode switch, restart or deactivation stops the spins at whatever phase
 * they have reached.
 */
#include "play/weapons/QuillmarGamesControl.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"

namespace thunk {

void QuillmarGamesControl::Init() {
  thisTransform = &GetTransform();
  rig = GetComponent<engine::Rigidbody>();
  animator = GetComponent<engine::Animator>();
  curvTurboLength = curveTurbo.LastKeyTime();
  curveStopLength = curveStop.LastKeyTime();
}

void QuillmarGamesControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &QuillmarGamesControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &QuillmarGamesControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &QuillmarGamesControl::OnSwitchMode, on);
  BindOne(EventManager::onRestart, this, &QuillmarGamesControl::OnRestart, on);
  BindOne(EventManager::onKnifeThrusted, this, &QuillmarGamesControl::OnKnifeThrusted, on);
  BindOne(EventManager::onKnifeTarget, this, &QuillmarGamesControl::OnKnifeTarget, on);
}

bool QuillmarGamesControl::Ignored() const { return Mode() == GameMode::Target || Mode() == GameMode::Trees; }

void QuillmarGamesControl::OnKnifeSwiped(float& value) {
  if (Ignored()) return;
  // A swipe of exactly the threshold still counts as weak, and the next stick then plays neither
  // burst nor opening.
  if (value <= threshold) {
    isClosed = false;
    return;
  }
  if (animator) animator->SetTrigger("close");
  isClosed = true;
  SoundManager::Play("qgEffect");
  // A spin that still runs goes on beside the new one; the resets end both.
  for (engine::TaskHandle& h : spins_)
    if (!h.IsRunning()) {
      h = StartTask(Rotate());
      return;
    }
  // Reached only when all four slots are busy: a fifth spin takes the place of the one in slot 0.
  StopTask(spins_[0]);
  spins_[0] = StartTask(Rotate());
}

void QuillmarGamesControl::StopSpin() {
  for (engine::TaskHandle& h : spins_) StopTask(h);
}

void QuillmarGamesControl::ResetAnim() {
  if (animator) animator->SetTrigger("reset");
}

void QuillmarGamesControl::OnKnifeThrusted(engine::Vector3, bool) {
  // Comes before the mode test, so a stick ends the spins in any mode.
  StopSpin();
  if (!Ignored() && isClosed) {
    if (particles) particles->Play();
    if (animator) animator->SetTrigger("open");
  }
}

void QuillmarGamesControl::OnGameOver(engine::Collider*) { StopSpin(); }

void QuillmarGamesControl::OnSwitchMode(GameMode) {
  StopSpin();
  ResetAnim();
}

void QuillmarGamesControl::OnRestart() {
  StopSpin();
  ResetAnim();
}

engine::Task QuillmarGamesControl::Rotate() {
  if (!rig) co_return;
  // The throw's turn shows only in the next frame, so the spin is read now and again after the
  // wait. Going from 0 to -3 gives direction -1; an equal or higher value gives 1.
  const float startSpin = rig->AngularVelocity().z;
  co_await engine::NextFrame();
  const float direction = startSpin > rig->AngularVelocity().z ? -1.f : 1.f;
  double t0 = engine::Time::Now();
  // Captures t0 by reference, so setting t0 again below restarts this clock for the next phase.
  auto since = [&t0] { return static_cast<float>(engine::Time::Now() - t0); };
  while (since() <= curvTurboLength) {
    rig->AddTorque({0, 0, force * curveTurbo.Evaluate(since()) * direction}, engine::ForceMode::Force);
    co_await engine::NextFrame();
  }
  t0 = engine::Time::Now();
  const float topSpin = rig->AngularVelocity().z;
  while (since() <= curveStopLength) {
    // Replaces the physical spin outright, and clears any turn about x and y. With a topSpin of -8
    // and the curve at 0.25, the spin is -6.
    rig->SetAngularVelocity({0, 0, engine::Mathf::Lerp(topSpin, 0, curveStop.Evaluate(since()))});
    engine::Vector3 p = thisTransform->LocalPosition();
    p.z = 0;
    thisTransform->SetLocalPosition(p);
    co_await engine::NextFrame();
  }
  // The last step of the loop may fall short of the curve's end, so the remaining spin is removed
  // before the angle is driven directly.
  rig->SetAngularVelocity(engine::Vector3::Zero());
  t0 = engine::Time::Now();
  float startAngle = thisTransform->LocalEulerAngles().z;
  // Angles above 180 become negative so that levelling takes the short way: 350 turns into -10 and
  // needs 10 degrees, not 350.
  if (startAngle > 180) startAngle -= 360;
  while (since() <= curveStopLength) {
    thisTransform->SetLocalEulerAngles({0, -20, engine::Mathf::Lerp(startAngle, 0, curveStop.Evaluate(since()))});
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
