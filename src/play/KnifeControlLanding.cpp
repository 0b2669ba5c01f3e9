// Weapon: arming, the contact test, stick and loss.
#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "play/ComplexityModule.h"
#include "play/KnifeControl.h"
#include "play/LandingWindow.h"
#include "play/ParticlesManager.h"
#include "play/PlatformControl.h"

namespace thunk {

// Arms the contact test. OnCollisionEnter drops contacts until heightCollider has been passed here
// while the body is non-kinematic, so nothing touched before that is judged. Clearing
// canKnifeForce closes the throw until Freeze opens it again.
void KnifeControl::OnKnifeForced(engine::Collider* col) {
  if (!thisRig || thisRig->IsKinematic() || !col || col != heightCollider) return;
  knifeForced = true;
  canKnifeForce = false;
}

void KnifeControl::OnCollisionEnter(const engine::Collision& collision) {
  if (!knifeForced || gameOver || collision.ContactCount() == 0) return;
  const engine::ContactPoint& contact = collision.GetContact(0);
  // The contact may carry no other collider; the collision's own collider then stands in, and
  // Judge returns if that is null too.
  Judge(contact.thisCollider, contact.otherCollider ? contact.otherCollider : collision.collider, contact.point);
}

// Without a game manager or complexity module the ratio is 0, which makes LandingWindow::Blend use
// the lose bounds.
float KnifeControl::ComplexityRatio() const {
  ComplexityModule* complexity = gameManager ? gameManager->complexityModule.Get() : nullptr;
  return complexity ? complexity->GetComplexityRatio() : 0.0f;
}

// The order of the tests matters. The pass-through tags come first, so a handle brushing "Leafs"
// costs nothing; the handle test comes before the platform lookup, so a handle landing loses
// whatever the angle.
void KnifeControl::Judge(engine::Collider* own, engine::Collider* other, engine::Vector3 point) {
  if (!other) return;
  engine::GameObject& touched = other->GetGameObject();
  if (touched.CompareTag("Leafs") || touched.CompareTag("Bee") || touched.CompareTag("Drone") ||
      touched.CompareTag("DroneChest"))
    return;
  if (touched.CompareTag("GameOverTrigger") || (own && own->CompareTag("Handle"))) {
    GameOver(other, point);
    return;
  }
  // The component may sit on a parent of the touched object. Without one there is no baseAngle to
  // judge against, and the contact loses.
  PlatformControl* platform = touched.GetComponentInParent<PlatformControl>(true);
  if (!platform) {
    GameOver(other, point);
    return;
  }
  const float angle = LandingWindow::LandingAngle(thisTransform->EulerAngles().z, platform->baseAngle);
  // contactsCount goes in by reference and is raised by each graze. A graze leaves knifeForced
  // set, so the next contact of the same flight is judged again.
  switch (LandingWindow::Judge(thrustParametrs, own, turnDirection, angle, ComplexityRatio(), contactsCount)) {
    case LandingWindow::Verdict::Stick: Stick(other, point, platform->baseAngle); break;
    case LandingWindow::Verdict::Lose: GameOver(other, point); break;
    case LandingWindow::Verdict::Graze: break;
  }
}

void KnifeControl::Stick(engine::Collider* other, engine::Vector3 point, float baseAngle) {
  Freeze(other, point, true);
  engine::GameObject& touched = other->GetGameObject();
  // A target hit scores and returns early, leaving startPos, the start rotation and
  // prevThrustCollider as the last platform set them.
  if (touched.CompareTag("Target")) {
    int points = CalcTargetPoints(point.y, touched.GetTransform().Position().y);
    EventManager::KnifeTarget(points);
    return;
  }
  engine::Vector3 pos = touched.GetTransform().Position();
  if (baseAngle != 0) pos.z = 0;
  startPos = pos;
  SetStartRot(-baseAngle);
  // Must run before prevThrustCollider is overwritten: afterwards the touched platform would be
  // compared with itself and never count as new.
  const bool newPlatform = CheckThrustColliderPosition(&touched.GetTransform());
  prevThrustCollider = other;
  EventManager::NewThrust(other, newPlatform);
  EventManager::KnifeThrusted(thisTransform->Position(), newPlatform);
}

bool KnifeControl::CheckThrustColliderPosition(engine::Transform* touched) {
  return IsNewPlatform(prevThrustCollider.Get(), touched);
}

// Only a platform further along x counts as new: from x = 3, one at 5 does and one at 1 does not.
// With no previous collider the answer is false.
bool KnifeControl::IsNewPlatform(const engine::Collider* prev, engine::Transform* touched) {
  if (!touched || !prev) return false;
  if (&prev->GetTransform() == touched) return false;
  if (touched->GetGameObject().GetComponent<engine::Collider>() == prev) return false;
  return touched->Position().x > prev->GetTransform().Position().x;
}

void KnifeControl::Freeze(engine::Collider* col, engine::Vector3 point, bool reset) {
  EmitParticles(point, col, ParticlesType::Thrust);
  if (trail) trail->FadeOut(0.5f);
  // A kinematic body also makes OnKnifeForced return early, so the test cannot be armed again
  // while the weapon is stuck.
  if (thisRig) thisRig->SetIsKinematic(true);
  canKnifeForce = reset;
  knifeForced = false;
  if (vibrate) {
    // The earlier vibration is stopped first, so two never run at once.
    StopTask(vibrateTask_);
    vibrateTask_ = StartTask(Vibrate());
  }
}

void KnifeControl::GameOver(engine::Collider* col, engine::Vector3 point) {
  EmitParticles(point, col, ParticlesType::Fall);
  if (trail) trail->FadeOut(0.01f);
  EventManager::GameOver(col);
  // Makes OnCollisionEnter ignore later contacts, so the weapon's further bumps do not report the
  // loss again.
  gameOver = true;
  knifeForced = false;
  // A loss before the weapon was armed (the pizza cutter's own test) must not leave it
  // throwable as it falls.
  canKnifeForce = false;
}

void KnifeControl::EmitParticles(engine::Vector3 point, engine::Collider* col, ParticlesType type) {
  if (particlesManager) particlesManager->EmitKnife(particlesAmount, point, thisTransform->EulerAngles().z, col, type);
}

int KnifeControl::CalcTargetPoints(float contactY, float targetY) const {
  return LandingWindow::CalcTargetPoints(contactY, targetY);
}

}  // namespace thunk
