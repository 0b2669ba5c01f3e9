/*
 * Ends a throw straight from a collision. The flag canOver is the window for this: a swipe opens
 * it, and a stick, target hit, loss or reset closes it. Inside the window OnCollisionEnter judges
 * the contact and reports a loss to KnifeControl with the collider and the point of contact.
 */
#include "play/weapons/PizzaControl.h"

#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "play/KnifeControl.h"

namespace thunk {

void PizzaControl::Init() { knifeControl = GetComponentInParent<KnifeControl>(true); }

void PizzaControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &PizzaControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &PizzaControl::OnGameOver, on);
  BindOne(EventManager::onSwitchMode, this, &PizzaControl::OnSwitchMode, on);
  BindOne(EventManager::onRestart, this, &PizzaControl::OnRestart, on);
  BindOne(EventManager::onKnifeThrusted, this, &PizzaControl::OnKnifeThrusted, on);
  BindOne(EventManager::onKnifeTarget, this, &PizzaControl::OnKnifeTarget, on);
}

void PizzaControl::OnKnifeSwiped(float&) { canOver = true; }
void PizzaControl::OnKnifeThrusted(engine::Vector3, bool) { canOver = false; }
void PizzaControl::OnKnifeTarget(int&) { canOver = false; }
// Once a loss is announced, further contacts of the same fall are ignored.
void PizzaControl::OnGameOver(engine::Collider*) { canOver = false; }
void PizzaControl::OnSwitchMode(GameMode) { ResetKnife(); }
void PizzaControl::OnRestart() { ResetKnife(); }

void PizzaControl::ResetKnife() {
  if (handleTransform) {
    engine::Vector3 e = handleTransform->LocalEulerAngles();
    // Only the turn about z is cleared; x and y keep their present angles.
    e.z = 0;
    handleTransform->SetLocalEulerAngles(e);
  }
  canOver = false;
}

void PizzaControl::OnCollisionEnter(const engine::Collision& collision) {
  if (!canOver || !knifeControl || collision.ContactCount() == 0) return;
  const engine::ContactPoint& contact = collision.GetContact(0);
  // The first contact stands for the whole collision; if it names no other collider, the
  // collision's own is used.
  engine::Collider* other = contact.otherCollider ? contact.otherCollider : collision.collider;
  if (!other) return;
  // The two tests look at opposite sides: the floor tag sits on the object that was hit, the
  // Handle tag on the weapon's own collider. A blade meeting an ordinary platform matches neither,
  // and the throw goes on.
  const bool floor = other->GetGameObject().CompareTag("GameOverTrigger");
  const bool handle = contact.thisCollider && contact.thisCollider->CompareTag("Handle");
  if (floor || handle) knifeControl->GameOver(other, contact.point);
}

}  // namespace thunk
