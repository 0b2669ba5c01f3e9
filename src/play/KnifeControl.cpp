// Weapon: touch, throw and rest.
#include "play/KnifeControl.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "play/ModeTable.h"
#include "play/SwipeForce.h"
#include "screens/FirstDateGates.h"

namespace thunk {

// The pose found here is the first rest pose; Restart returns to it until SpawnAtPlatform or the
// setters replace it.
void KnifeControl::Awake() {
  gameManager = ServiceProvider::GameManager();
  particlesManager = ServiceProvider::ParticlesManager();
  mainCamera = engine::Camera::Main();
  thisTransform = &GetTransform();
  const Parts parts = FindParts(GetGameObject(), "KnifeControl");
  thisRig = parts.rig;
  trail = parts.trail;
  heightCollider = parts.height;
  startPos = thisTransform->Position();
  startRot = thisTransform->Rotation();
  canKnifeForce = true;
  // Vibrate stops at this time, so a curve changed later needs the length taken again.
  if (vibrate) curveLenght = curve.LastKeyTime();
  if (thisRig && maxAngularVelocity != 0) thisRig->SetMaxAngularVelocity(maxAngularVelocity);
  if (animated) anim = GetComponent<engine::Animator>();
}

// Missing parts are logged but still returned as null, so users of the result must test each
// pointer.
KnifeControl::Parts KnifeControl::FindParts(engine::GameObject& weapon, const char* owner) {
  Parts parts;
  parts.rig = weapon.GetComponent<engine::Rigidbody>();
  parts.trail = weapon.GetComponentInChildren<engine::TrailRenderer>(true);
  // Looks at direct children only. The loop doesn't stop at a match, so with two tagged children
  // that have colliders the later one is kept.
  for (engine::Transform* child : weapon.GetTransform().Children())
    if (child->GetGameObject().CompareTag("HeightTrigger"))
      if (auto* col = child->GetGameObject().GetComponent<engine::Collider>()) parts.height = col;
  const std::string prefix = std::string("[") + owner + "] " + weapon.name;
  if (!parts.rig) engine::Log::Error(prefix + " has no Rigidbody");
  if (!parts.height) engine::Log::Error(prefix + " has no HeightTrigger child");
  return parts;
}

void KnifeControl::Subscribe(bool on) {
  // Makes repeated calls harmless: without it a second enable would add each handler twice.
  if (on == subscribed_) return;
  subscribed_ = on;
  // Adding and removing share this one list, so the two can't drift apart when an event is added.
  auto bind = [this, on](auto& event, auto method) {
    if (on)
      event.Add(this, method);
    else
      event.Remove(this, method);
  };
  bind(EventManager::onKnifeForced, &KnifeControl::OnKnifeForced);
  bind(EventManager::onRestart, &KnifeControl::Restart);
  bind(EventManager::onMenu, &KnifeControl::Restart);
  bind(EventManager::onSwitchMode, &KnifeControl::SwitchMode);
  bind(EventManager::onGamePlay, &KnifeControl::Restart);
  bind(EventManager::onContinueTarget, &KnifeControl::Restart);
  bind(EventManager::onSetWeapon, &KnifeControl::Restart);
  bind(EventManager::onKnifeNeedFall, &KnifeControl::NeedFall);
  bind(EventManager::onKnifeRevive, &KnifeControl::Revive);
}

// Only the transform is zeroed. startPos and startRot stay, so the next Restart puts the weapon
// back at its rest pose.
void KnifeControl::OnEnable() {
  Subscribe(true);
  thisTransform->SetRotation(engine::Quaternion::Identity());
  thisTransform->SetPosition(engine::Vector3::Zero());
}

void KnifeControl::OnDisable() { Subscribe(false); }

// The kept ray is refreshed only by a call made while a touch is down. A release read after the
// touch has gone therefore gives the point of the last such call.
engine::Vector3 KnifeControl::TouchPoint() {
  if (touchOverride) return *touchOverride;
  if (!mainCamera) mainCamera = engine::Camera::Main();
  engine::Input* input = engine::Input::Current();
  if (input && input->TouchCount() > 0 && mainCamera) {
    const engine::Vector2 p = input->GetTouch(0).position;
    cursorPos = mainCamera->ScreenPointToRay({p.x, p.y, 0});
  }
  return cursorPos.origin;
}

void KnifeControl::OnKnifeTouched() {
  if (!canKnifeForce) return;
  cursorStartPos = TouchPoint();
  knifeTouched = true;
}

// Without a game manager, or once CompleteDrag is set, nothing is held back; otherwise the
// first-date state decides.
bool KnifeControl::OnboardingBlocksThrow() const {
  if (!gameManager || gameManager->CompleteDrag) return false;
  return first_date_gates::ThrowNeedsFollowedDrag(gameManager->FirstDateState());
}

void KnifeControl::ThrowKnife() {
  if (!knifeTouched) return;
  // The onboarding waits for a drag through its zones; the press stays armed.
  if (OnboardingBlocksThrow()) return;
  // The press is used up before the swipe is measured, so a swipe that gives no throw needs a new
  // press.
  knifeTouched = false;
  cursorEndPos = TouchPoint();
  const engine::Vector3 swipe = cursorEndPos - cursorStartPos;
  const engine::Vector3 f = gameManager ? gameManager->GetAdaptiveForce(swipe) : engine::Vector3{swipe.x, swipe.y, 0};
  auto t = SwipeForce::FromSwipe(f, swipeForceDeadZone, distanceRatio, forceRatio);
  if (!t) return;
  // Reached only when the swipe itself gives a throw; after a failed swipe the specific parameters
  // stay waiting for the next one.
  if (needUseSpecificThrow) {
    needUseSpecificThrow = false;
    t->force = specificThrowParametrs.force;
    t->direction = specificThrowParametrs.direction;
    t->distance = specificThrowParametrs.distance;
  }
  float vertical = t->force.y;
  EventManager::KnifeSwiped(vertical);
  ThrowNow(t->force, t->direction, t->distance);
}

// Unlike the swipe version it needs no press and skips the onboarding check, and it leaves waiting
// specific parameters alone. With the dead zone at 2, a distance of 1.5 throws nothing but still
// drops a pending press.
void KnifeControl::ThrowKnife(engine::Vector3 force, int direction, float distance) {
  knifeTouched = false;
  if (distance < swipeForceDeadZone) return;
  float vertical = force.y;
  EventManager::KnifeSwiped(vertical);
  ThrowNow(force, direction, distance);
}

void KnifeControl::SetSpecificThrowParametrs(const ThrowParametrs& p) {
  specificThrowParametrs = p;
  needUseSpecificThrow = true;
}

// Both throws end here, after KnifeSwiped has been raised, so listeners run while the weapon
// hasn't yet been launched.
void KnifeControl::ThrowNow(engine::Vector3 force, int direction, float distance) {
  if (!thisRig) return;
  // The weapon rests kinematic, so it must be released before the impulse and torque can move it.
  thisRig->SetIsKinematic(false);
  const float mass = thisRig->Mass();
  // Multiplying by mass cancels the division in the impulse, so force is really the change of
  // velocity and heavy and light weapons launch alike.
  thisRig->AddForce(force * mass, engine::ForceMode::Impulse);
  turnDirection = direction <= 0 ? Direction::Right : Direction::Left;
  // Direction gives the sign and swipe length the strength: direction -1, distance 5, torqueRatio
  // 2 and mass 3 give -30 about z.
  thisRig->AddTorque({0, 0, static_cast<float>(direction) * distance * torqueRatio * mass}, engine::ForceMode::Force);
  if (distance > minTrailSwipe && trail) {
    trail->TurnOn();
    trailStoped = false;
  }
  contactsCount = 0;
  // Stopping the earlier task keeps a quick second throw from getting the open trigger of the
  // first.
  if (force.y > animStep && animated && gameManager && gameManager->GetGeneratorMode() == GameMode::Meditation) {
    StopTask(animationTask_);
    animationTask_ = StartTask(AnimateOpenClose());
  }
}

// Fades the trail once per launch that lit it, when vertical speed first falls inside -20 to 20,
// as near the top of the arc. trailStoped then blocks further fades until ThrowNow clears it.
void KnifeControl::Update() {
  if (!knifeForced || trailStoped || alwaysTrail || !thisRig) return;
  const float vy = thisRig->Velocity().y;
  if (vy > -20 && vy < 20) {
    if (trail) trail->FadeOut(0.1f);
    trailStoped = true;
  }
}

engine::Task KnifeControl::AnimateOpenClose() {
  if (trail && !alwaysTrail) trail->TurnOff();
  if (anim) anim->SetTrigger("close");
  co_await engine::WaitForSeconds(1);
  // Opens no sooner than a second after closing, and then only once the weapon has stopped rising;
  // a missing body ends the wait.
  co_await engine::WaitUntil([this] { return !thisRig || thisRig->Velocity().y <= 0; });
  if (anim) anim->SetTrigger("open");
}

void KnifeControl::SetStartRot(float rotZ) { startRot = RestRotation(startRot, addAngle, rotZ); }

// With addAngle 30, an angle of 0 gives y -20 and z 30, while 15 gives y 0 and z 45. The old z is
// replaced rather than added to, so repeated calls don't pile up.
engine::Quaternion KnifeControl::RestRotation(const engine::Quaternion& current, float addAngle, float rotZ) {
  const engine::Vector3 e = current.EulerAngles();
  return engine::Quaternion::Euler(e.x, rotZ == 0 ? -20.0f : 0.0f, addAngle + rotZ);
}

void KnifeControl::SpawnAtPlatform(engine::Transform* platform, float rotZ) {
  if (!platform) return;
  if (thisRig) thisRig->SetIsKinematic(true);
  canKnifeForce = true;
  // Moves the rest position too, so later restarts return to this platform and not to the first
  // one.
  startPos = platform->Position();
  SetStartRot(rotZ);
  engine::Collider* col = platform->GetGameObject().GetComponent<engine::Collider>();
  // The platform's own collider wins; its first child is the fallback. If neither has one, the
  // previous platform is stored as null.
  if (!col && platform->ChildCount() > 0) col = platform->GetChild(0)->GetGameObject().GetComponent<engine::Collider>();
  prevThrustCollider = col;
  thisTransform->SetPositionAndRotation(startPos, startRot);
  GetGameObject().SetActive(true);
  if (trail) trail->Initialize();
}

void KnifeControl::Restart() {
  if (trail) trail->TurnOff();
  if (thisRig) {
    thisRig->SetIsKinematic(true);
    thisRig->SetVelocity(engine::Vector3::Zero());
    thisRig->SetAngularVelocity(engine::Vector3::Zero());
  }
  // Both tasks stop before the pose is set, since a running Vibrate would write its angle over the
  // rest rotation in the next frame.
  StopTask(vibrateTask_);
  StopTask(animationTask_);
  thisTransform->SetPositionAndRotation(startPos, startRot);
  gameOver = false;
  knifeForced = false;
  canKnifeForce = true;
  if (animated && anim && anim->IsInitialized()) anim->SetTrigger("reset");
  // Raised last, so listeners find the weapon already in place and ready to throw.
  EventManager::KnifeSpawned(thisTransform->Position());
}

// Lighter than Restart: it keeps the current pose, leaves the open and close task running and
// raises no KnifeSpawned.
void KnifeControl::Revive() {
  if (trail) trail->TurnOff();
  if (thisRig) thisRig->SetIsKinematic(true);
  StopTask(vibrateTask_);
  gameOver = false;
  knifeForced = false;
  canKnifeForce = true;
}

// Releases the body without any impulse.
void KnifeControl::NeedFall() {
  if (thisRig) thisRig->SetIsKinematic(false);
}

void KnifeControl::SwitchMode(GameMode) { Restart(); }

// Plays the curve on one axis, chosen by the mode at the start and fixed for the whole wobble. The
// other two angles are read back each frame and kept.
engine::Task KnifeControl::Vibrate() {
  const double start = engine::Time::Now();
  const GameMode mode = gameManager ? gameManager->GetGeneratorMode() : GameMode::None;
  const bool turnY = ModeRowOf(mode).turnsAboutY;
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - start);
    // The last angle written stays: with a length of 0.5 and frames at 0.48 and 0.52, the weapon
    // ends on the value for 0.48.
    if (elapsed > curveLenght) break;
    engine::Vector3 e = thisTransform->EulerAngles();
    (turnY ? e.y : e.x) = curve.Evaluate(elapsed);
    thisTransform->SetEulerAngles(e);
    co_await engine::NextFrame();
  }
}

// --- landing data --------------------------------------------------------------------------

void KnifeControl::SetThrustParametrs(const std::vector<ThrustParametrs>& list) {
  if (list.size() != thrustParametrs.size()) {
    engine::Log::Warning("Length is different");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) thrustParametrs[i].CopyAnglesFrom(list[i]);
}

// Reports the landing window of entry 0 only, or default angles when the list is empty.
KnifeParametrs KnifeControl::GetParametrs() const {
  const ThrustParametrs p = thrustParametrs.empty() ? ThrustParametrs{} : thrustParametrs[0];
  return KnifeParametrs(GetGameObject().name, forceRatio, torqueRatio, p.minLeftThrustAngle, p.maxLeftThrustAngle,
                        p.minRightThrustAngle, p.maxRightThrustAngle, particlesAmount, addAngle);
}

void KnifeControl::SetParametrs(const KnifeParametrs& k) {
  if (thrustParametrs.empty()) thrustParametrs.emplace_back();
  ThrustParametrs& p = thrustParametrs[0];
  // The old maximum becomes the start and the old minimum plus a full turn the end, so the window
  // runs across 0: a minimum of 20 and a maximum of 340 give 340 to 380.
  p.minLeftThrustAngle = k.maxLeftThrustAngle;
  p.maxLeftThrustAngle = k.minLeftThrustAngle + 360;
  p.minRightThrustAngle = k.maxRightThrustAngle;
  p.maxRightThrustAngle = k.minRightThrustAngle + 360;
  // thisTransform is null until Awake has run; the blade lookup is then skipped and the contact
  // collider stays as it was.
  if (engine::Transform* blade = thisTransform ? thisTransform->Find("Blade") : nullptr)
    if (auto* col = blade->GetGameObject().GetComponent<engine::Collider>()) p.contactCollider = col;
}

}  // namespace thunk
