/*
 * Ties a joint component to its physics world. Awake must run before OnEnable, which registers the
 * joint only once the world is known; OnDisable and the destructor remove it. Each setter stores
 * its value and calls Changed, without comparing it first, so setting an equal value marks the
 * joint dirty too.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint(JointKind kind, const JointDef& def)
    : axis_(def.axis),
      kind_(kind),
      connectedBody_(def.connectedBody),
      anchor_(def.anchor),
      connectedAnchor_(def.connectedAnchor),
      autoConfigure_(def.autoConfigureConnectedAnchor),
      enableCollision_(def.enableCollision) {}

Joint::~Joint() {
  if (physics_ && record_) physics_->RemoveJoint(*this);
}

void Joint::Awake() { physics_ = &PhysicsWorld::Of(GetWorld()); }

void Joint::OnEnable() {
  if (physics_) physics_->AddJoint(*this);
}

void Joint::OnDisable() {
  if (physics_ && record_) physics_->RemoveJoint(*this);
}

void Joint::Changed() {
  // A joint without a record has nothing to mark; the fields keep the values.
  if (physics_ && record_) physics_->MarkJointDirty(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_.Reset(body);
  Changed();
}

void Joint::SetAnchor(const Vector3& anchor) {
  anchor_ = anchor;
  Changed();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
  connectedAnchor_ = anchor;
  Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
  autoConfigure_ = value;
  Changed();
}

void Joint::SetEnableCollision(bool value) {
  enableCollision_ = value;
  Changed();
}

}  // namespace engine
