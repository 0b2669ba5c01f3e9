/*
 * Shakes a clump of leaves in answer to knife events and physics contacts. Both the trigger path
 * and the target event end in StartShake, which clears canVibrate; a swipe or a new enabling sets
 * it again, and until then further triggers are ignored.
 */
#include "props/LeafsControl.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "play/ParticlesManager.h"

namespace thunk {

void LeafsControl::Awake() {
  particlesManager = ServiceProvider::ParticlesManager();
  curveLenght = curve.LastKeyTime();
  canVibrate = true;
}

void LeafsControl::OnEnable() {
  canVibrate = true;
  EventManager::onKnifeSwiped.Add(this, &LeafsControl::KnifeSwiped);
  EventManager::onKnifeTarget.Add(this, &LeafsControl::KnifeTarget);
}

void LeafsControl::OnDisable() {
  EventManager::onKnifeSwiped.Remove(this, &LeafsControl::KnifeSwiped);
  EventManager::onKnifeTarget.Remove(this, &LeafsControl::KnifeTarget);
}

void LeafsControl::KnifeSwiped(float&) { canVibrate = true; }
// A target hit skips the canVibrate test but still clears the flag, so a pass through the leaves
// afterwards stays silent until the next swipe.
void LeafsControl::KnifeTarget(int&) { StartShake(false); }

void LeafsControl::OnTriggerEnter(engine::Collider& other) {
  if (!canVibrate || other.CompareTag("TurnTrigger") || other.CompareTag("GameOverTrigger")) return;
  StartShake(true);
}

void LeafsControl::OnCollisionEnter(const engine::Collision& collision) {
  // A collision may carry no contacts, and front() on an empty list is undefined.
  if (particlesManager && !collision.contacts.empty()) particlesManager->EmitTargetLeafs(collision.contacts.front().point);
}

void LeafsControl::StartShake(bool sound) {
  if (sound) SoundManager::Play("leafsFall");
  canVibrate = false;
  shake.Start(*this, curve, curveLenght, {1, 1, 1});
}

}  // namespace thunk
