/*
 * Carries one throw from launch to verdict and remembers where the next one starts. ThrowNow
 * launches the body, OnKnifeForced sets knifeForced, and only then does OnCollisionEnter pass
 * contacts to Judge, which ends the flight in Stick or GameOver or lets it go on. Stick moves
 * startPos and startRot to the platform just hit, so Restart after a later loss returns the bot
 * there and not to its first platform. Both outcomes clear knifeForced, which keeps further
 * contacts of the same throw from being judged.
 */
#include "play/bots/BotControl.h"

#include "core/EventManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "play/KnifeControl.h"
#include "play/LandingWindow.h"
#include "play/ModeTable.h"
#include "play/ParticlesManager.h"
#include "play/PlatformControl.h"
#include "play/bots/BotsManager.h"

namespace thunk {

void BotControl::Awake() {
  gameManager = ServiceProvider::GameManager();
  particlesManager = ServiceProvider::ParticlesManager();
  botsManager = ServiceProvider::BotsManager();
  thisTransform = &GetTransform();
  const KnifeControl::Parts parts = KnifeControl::FindParts(GetGameObject(), "BotControl");
  thisRig = parts.rig;
  trail = parts.trail;
  heightCollider = parts.height;
  startPos = thisTransform->Position();
  startRot = thisTransform->Rotation();
  canKnifeForce = true;
  if (vibrate) curveLenght = curve.LastKeyTime();
  // A maxAngularVelocity of 0 means no override: the body keeps the limit it already has.
  if (thisRig && maxAngularVelocity != 0) thisRig->SetMaxAngularVelocity(maxAngularVelocity);
}

void BotControl::Subscribe(bool on) {
  // Repeated calls with the same state do nothing, so the handler is neither added twice nor
  // removed twice.
  if (on == subscribed_) return;
  subscribed_ = on;
  if (on)
    EventManager::onKnifeForced.Add(this, &BotControl::OnKnifeForced);
  else
    EventManager::onKnifeForced.Remove(this, &BotControl::OnKnifeForced);
}

void BotControl::OnEnable() {
  Subscribe(true);
  // Enabling discards the old pose, so the spawn pose has to be set after the object is active.
  thisTransform->SetRotation(engine::Quaternion::Identity());
  thisTransform->SetPosition(engine::Vector3::Zero());
}

void BotControl::OnDisable() { Subscribe(false); }

void BotControl::ThrowNow(engine::Vector3 force, int direction, float distance) {
  if (!thisRig) return;
  // A kinematic body does not respond to forces, so this must come before the impulse and the
  // torque.
  thisRig->SetIsKinematic(false);
  thisRig->AddForce(force, engine::ForceMode::Impulse);
  turnDirection = direction <= 0 ? Direction::Right : Direction::Left;
  // The sign of direction also sets the sign of the spin: direction -1, distance 20 and
  // torqueRatio 1 give a torque of -20 about z and Direction::Right. Direction 0 counts as Right
  // too but adds no torque.
  thisRig->AddTorque({0, 0, static_cast<float>(direction) * distance * torqueRatio}, engine::ForceMode::Force);
  if (distance > minTrailSwipe && trail) {
    trail->TurnOn();
    trailStoped = false;
  }
  // The landing test gets this count with each contact, so every throw starts it from zero.
  contactsCount = 0;
}

void BotControl::Update() {
  if (!thisRig) return;
  vel = thisRig->Velocity();
  if (!knifeForced || trailStoped || alwaysTrail) return;
  // Fades the trail once per throw when the vertical speed is small, as near the top of the arc:
  // at 35 the trail stays, at 19 it fades. trailStoped then blocks this branch until ThrowNow
  // turns the trail on again.
  if (vel.y > -20 && vel.y < 20) {
    if (trail) trail->FadeOut(0.1f);
    trailStoped = true;
  }
}

void BotControl::SetStartRot(float rot) { startRot = KnifeControl::RestRotation(startRot, addAngle, rot); }

void BotControl::SpawnAtPlatform(engine::Transform* tr, float rotZ) {
  if (!tr) return;
  const engine::Vector3 p = tr->Position();
  startPos = {p.x, p.y, kRestDepth};
  SetStartRot(rotZ);
  engine::Collider* col = tr->GetGameObject().GetComponent<engine::Collider>();
  // The platform's collider may sit on the object itself or on its first child; with neither,
  // prevThrustCollider becomes null.
  if (!col && tr->ChildCount() > 0) col = tr->GetChild(0)->GetGameObject().GetComponent<engine::Collider>();
  // Stick compares its first landing with this collider to tell whether the bot has reached a new
  // platform.
  prevThrustCollider = col;
  thisTransform->SetPositionAndRotation(startPos, startRot);
  GetGameObject().SetActive(true);
  if (trail) trail->Initialize();
}

void BotControl::Restart() {
  if (trail) trail->TurnOff();
  // The switch to kinematic zeroes both velocities, so a restarted bot lies still.
  if (thisRig) thisRig->SetIsKinematic(true);
  // A wobble still running would write its angle over the rest rotation on a later frame, so it
  // stops before the pose is set.
  StopTask(vibrateTask_);
  thisTransform->SetPositionAndRotation(startPos, startRot);
  gameOver = false;
  knifeForced = false;
  canKnifeForce = true;
}

void BotControl::OnKnifeForced(engine::Collider* col) {
  // The event is shared, so only this weapon's own height collider may arm it, and only while the
  // body is in flight.
  if (!thisRig || thisRig->IsKinematic() || !col || col != heightCollider) return;
  knifeForced = true;
  canKnifeForce = false;
}

void BotControl::OnCollisionEnter(const engine::Collision& collision) {
  // Contacts before arming, such as those with the platform it is leaving, and contacts after a
  // loss do not count.
  if (!knifeForced || gameOver || collision.ContactCount() == 0) return;
  const engine::ContactPoint& contact = collision.GetContact(0);
  Judge(contact.thisCollider, contact.otherCollider ? contact.otherCollider : collision.collider, contact.point);
}

// The player's landing test without the props it passes over, without targets and with the
// normal bounds alone.
void BotControl::Judge(engine::Collider* own, engine::Collider* other, engine::Vector3 point) {
  if (!other) return;
  engine::GameObject& touched = other->GetGameObject();
  // A touch by the handle loses whatever was hit, even a platform, so this is tested before the
  // platform is looked up.
  if (touched.CompareTag("GameOverTrigger") || (own && own->CompareTag("Handle"))) {
    GameOver(other, point);
    return;
  }
  PlatformControl* platform = touched.GetComponentInParent<PlatformControl>(true);
  if (!platform) {
    GameOver(other, point);
    return;
  }
  const float angle = LandingWindow::LandingAngle(thisTransform->EulerAngles().z, platform->baseAngle);
  switch (LandingWindow::Judge(thrustParametrs, own, turnDirection, angle, std::nullopt, contactsCount)) {
    case LandingWindow::Verdict::Stick: Stick(other, point, platform->baseAngle); break;
    case LandingWindow::Verdict::Lose: GameOver(other, point); break;
    // A graze changes no flight state here: knifeForced stays set and the next contact is judged
    // again.
    case LandingWindow::Verdict::Graze: break;
  }
}

void BotControl::Stick(engine::Collider* other, engine::Vector3 point, float platformAngle) {
  Freeze(other, point, true);
  engine::Transform& touched = other->GetGameObject().GetTransform();
  const engine::Vector3 p = touched.Position();
  // The restart point is the touched object's own position, not the contact point; the weapon
  // stays where it stuck until Restart moves it.
  startPos = {p.x, p.y, kRestDepth};
  baseAngle = platformAngle;
  SetStartRot(-platformAngle);
  // The comparison needs the previous platform, so it runs before prevThrustCollider is
  // overwritten.
  const bool newThrust = KnifeControl::IsNewPlatform(prevThrustCollider.Get(), &touched);
  prevThrustCollider = other;
  if (botsManager) botsManager->BotThrust(other, newThrust);
}

void BotControl::Freeze(engine::Collider* col, engine::Vector3 point, bool reset) {
  if (particlesManager)
    particlesManager->EmitKnife(particlesAmount, point, thisTransform->EulerAngles().z, col, ParticlesType::Thrust);
  if (trail) trail->FadeOut(0.5f);
  if (thisRig) thisRig->SetIsKinematic(true);
  canKnifeForce = reset;
  knifeForced = false;
  if (vibrate) {
    // Ends the wobble of an earlier stick, so that two tasks never write the rotation at once.
    StopTask(vibrateTask_);
    vibrateTask_ = StartTask(Vibrate());
  }
}

// Leaves the body non-kinematic, so the weapon keeps falling until BotsManager calls Restart after
// its short delay. BotFail only schedules that restart, so the flags set below are cleared by it
// later.
void BotControl::GameOver(engine::Collider* col, engine::Vector3 point) {
  if (particlesManager)
    particlesManager->EmitKnife(particlesAmount, point, thisTransform->EulerAngles().z, col, ParticlesType::Fall);
  if (trail) trail->FadeOut(0.01f);
  if (botsManager) botsManager->BotFail();
  gameOver = true;
  knifeForced = false;
}

// The stick's wobble about the Fight mode's axis.
engine::Task BotControl::Vibrate() {
  const double start = engine::Time::Now();
  const bool turnY = ModeRowOf(GameMode::Fight).turnsAboutY;
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - start);
    if (elapsed > curveLenght) break;
    // Reads the angles afresh each frame and replaces a single axis, which keeps the other two as
    // they are.
    engine::Vector3 e = thisTransform->EulerAngles();
    (turnY ? e.y : e.x) = curve.Evaluate(elapsed);
    thisTransform->SetEulerAngles(e);
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
