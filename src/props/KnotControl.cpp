/*
 * Releases a hanging knot into physics when a thrust knife lands near it. Awake remembers the
 * knot's body and local position, the thrust event reaches Action, and OnDisable unsubscribes and
 * restores the pose.
 */
#include "props/KnotControl.h"

#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace thunk {

void KnotControl::Awake() {
  if (!knot) return;
  knotRig = knot->GetGameObject().GetComponent<engine::Rigidbody>();
  knotPos = knot->LocalPosition();
}

void KnotControl::OnEnable() { EventManager::onKnifeThrusted.Add(this, &KnotControl::Action); }

void KnotControl::OnDisable() {
  EventManager::onKnifeThrusted.Remove(this, &KnotControl::Action);
  if (!knot) return;
  if (knotRig) knotRig->SetIsKinematic(true);
  knot->SetLocalPosition(knotPos);
  knot->SetLocalRotation(engine::Quaternion::Identity());
}

void KnotControl::Action(engine::Vector3 pos, bool) {
  if (!knot || !knotRig) return;
  const engine::Vector3 k = knot->Position();
  const float dx = k.x - pos.x;
  // The test is a square in x and y with open edges; z is ignored. With the knot at y 50, a hit at
  // 59 counts and one at 60 does not.
  if (pos.y > k.y - offset && pos.y < k.y + offset && dx > -offset && dx < offset) knotRig->SetIsKinematic(false);
}

bool KnotControl::Dropped() const { return knotRig && !knotRig->IsKinematic(); }

}  // namespace thunk
