// Joints as constraints between bodies: built once both bodies are in, dropped when either leaves.
#include <btBulletDynamicsCommon.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/object/GameObject.h"

namespace engine {

using namespace detail;

// Undoes a joint: the constraint leaves the world before it is freed, since the world keeps a raw
// pointer to it. Bodies still in the world are woken so that a sleeping one reacts to the lost
// hold. The record ends dirty with no bodies, so calling this on an unbuilt joint is harmless.
void PhysicsWorld::Impl::DropConstraint(JointRecord& j) {
  if (j.constraint) {
    world.removeConstraint(j.constraint.get());
    if (j.a && j.a->inWorld) j.a->body->activate(true);
    if (j.b && j.b->inWorld) j.b->body->activate(true);
  }
  j.constraint.reset();
  j.a = j.b = nullptr;
  j.dirty = true;
}

// Rebuilds from scratch. The drop marks the record dirty and only the last line clears that, so
// each early return leaves the joint still to be built.
void PhysicsWorld::Impl::BuildJoint(JointRecord& j) {
  DropConstraint(j);
  Joint& joint = *j.joint;
  Rigidbody* own = joint.GetGameObject().GetComponent<Rigidbody>();
  if (!own || !own->record_) {
    if (!own && !j.reported) Log::Error("Joint on " + joint.GetGameObject().name + " needs a Rigidbody on its object");
    j.reported = true;
    return;  // stays dirty until its body is there
  }
  Rigidbody* other = joint.ConnectedBody();
  BodyRecord* a = own->record_;
  BodyRecord* b = other ? other->record_ : nullptr;
  if (!a->inWorld || (other && (!b || !b->inWorld))) return;
  const Transform& ta = own->GetTransform();
  const Vector3 anchorWorld = ta.TransformPoint(joint.anchor_);
  // Derived once: `configured` survives a drop, so a rebuild keeps the first anchor even if the
  // bodies have since drifted.
  if (joint.autoConfigure_ && !j.configured) {
    joint.connectedAnchor_ = other ? other->GetTransform().InverseTransformPoint(anchorWorld) : anchorWorld;
    j.configured = true;
  }
  const Vector3 connectedWorld = other ? other->GetTransform().TransformPoint(joint.connectedAnchor_) : joint.connectedAnchor_;
  btRigidBody& bodyA = *a->body;
  btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
  // Bullet measures pivots from the centre of mass, not the object's origin, hence the bodies' own
  // transforms.
  const btTransform invA = bodyA.getWorldTransform().inverse();
  const btTransform invB = bodyB.getWorldTransform().inverse();
  const btVector3 pivotA = invA * ToBt(anchorWorld);
  const btVector3 pivotB = invB * ToBt(connectedWorld);
  if (joint.Kind() == JointKind::Hinge) {
    const btVector3 axis = ToBt(ta.TransformDirection(static_cast<HingeJoint&>(joint).Axis()).Normalized());
    // A rotation's transpose is its inverse: it turns the world axis into each body's frame.
    j.constraint = std::make_unique<btHingeConstraint>(bodyA, bodyB, pivotA, pivotB,
                                                       bodyA.getWorldTransform().getBasis().transpose() * axis,
                                                       bodyB.getWorldTransform().getBasis().transpose() * axis);
  } else {
    // Keep the pose the bodies have now, about the anchor.
    const btTransform frame(btQuaternion::getIdentity(), ToBt(anchorWorld));
    const btTransform frameB(btQuaternion::getIdentity(), ToBt(connectedWorld));
    j.constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, invA * frame, invB * frameB);
  }
  // The second argument turns collisions between the linked bodies off, hence the negation.
  world.addConstraint(j.constraint.get(), !joint.enableCollision_);
  bodyA.activate(true);
  if (b) bodyB.activate(true);
  j.a = a;
  j.b = b;
  j.dirty = false;
}

}  // namespace engine
