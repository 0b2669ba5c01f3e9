// The step's traffic: transform writes in, pending forces and velocities applied, moved poses out.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/object/GameObject.h"

namespace engine {

using namespace detail;

namespace {

// Whether a body basis keeps its inertia from coupling frozen and free rotation axes: each
// frozen world axis must lie along one body axis. All or none frozen needs nothing.
bool KeepsFrozenAxesApart(uint8_t frozen, const btMatrix3x3& basis) {
  if (frozen == 0 || frozen == 7) return true;
  for (int a = 0; a < 3; ++a) {
    if (!((frozen >> a) & 1)) continue;
    // Row a holds world axis a in body coordinates, so an axis lying along a body axis shows one
    // entry near 1. With only Y frozen (mask 2), a body yawed 30° keeps row 1 at (0, 1, 0) and
    // passes; pitched 30° about X, its largest entry is 0.87 and it fails. The tolerance allows a
    // tilt of about a quarter of a degree.
    const btVector3 row = basis.getRow(a).absolute();
    if (row[row.maxAxis()] < 1 - 1e-5f) return false;
  }
  return true;
}

}  // namespace

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
    const auto* rec = static_cast<const BodyRecord*>(body->getUserPointer());
    // Frozen axes carry no velocity, whatever a torque or the gyroscopic term left there.
    if (rec && rec->frozenRotation) body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    // Read after the frozen axes are masked, so only the free rotation counts against the limit.
    const btVector3 w = body->getAngularVelocity();
    const btScalar len2 = w.length2();
    // Comparing squares saves the root for bodies under the limit. The scaling keeps the
    // direction: at a maximum of 7, (0, 14, 0) has len2 196 > 49 and is halved to (0, 7, 0).
    if (rec && len2 > rec->maxAngular * rec->maxAngular)
      body->setAngularVelocity(w * (rec->maxAngular / std::sqrt(len2)));
  }
  // The base class turns the bodies by their angular velocity, so the clamp has to come before it.
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

void PhysicsWorld::Impl::Sync() {
  // Bullet asks the overlap filter when a pair first forms, not again while it lasts. Everything
  // is therefore taken out here and put back by the loops below, so the new layer matrix also
  // reaches pairs that already overlap.
  if (refilter) {
    refilter = false;
    for (auto& c : colliders) {
      RemoveOwnObject(*c);
      c->dirty = true;
    }
    for (auto& b : bodies) TakeBodyOut(*b);
  }
  // The collider loop branches on c->body, so attachments must be current first.
  if (attachDirty) Reattach();
  for (auto& c : colliders) {
    const Transform& t = c->collider->GetTransform();
    // A scale only changes with a write to the transform or an ancestor, which its version counts.
    const bool moved = t.Version() != c->version;
    if (!c->body) {
      // The trigger flag and layer decide which pairs may form, and the scale is part of the
      // shape, so a change in these adds the object anew. A plain move only places it.
      if (c->dirty || !c->inWorld || c->trigger != c->collider->IsTrigger() ||
          c->layer != c->collider->GetGameObject().layer || (moved && !Near(c->scale, t.LossyScale()))) {
        AddStatic(*c);
      } else if (moved) {
        PlaceStatic(*c);
      }
      continue;
    }
    BodyRecord& b = *c->body;
    if (b.dirty) continue;
    // Solids leave their layer out of this test because the filter reads the body's layer for
    // them; a trigger is an object of its own with its own layer.
    if (c->dirty || c->trigger != c->collider->IsTrigger() || (moved && !Near(c->scale, t.LossyScale())) ||
        (c->trigger && c->layer != c->collider->GetGameObject().layer)) {
      b.dirty = true;
    } else if (moved) {
      const Transform& bt = b.rb->GetTransform();
      Vector3 p;
      Quaternion q;
      ColliderWorldPose(*c->collider, p, q);
      // A child's version also changes when its body's object moves, so the pose is compared
      // relative to the body. If the body goes from (10, 0, 0) to (12, 0, 0) and the collider from
      // (10, 1, 0) to (12, 1, 0), unrotated, both give (0, 1, 0) and no rebuild is needed.
      const Quaternion invRot = bt.Rotation().Inverse();
      if (!Near(c->localPos, invRot * (p - bt.Position())) || !Near(c->localRot, (invRot * q).Normalized()))
        b.dirty = true;
    }
  }
  // Runs after the collider loop, which may have set the dirty flags read here. Joints follow
  // last, so they are built on bodies already rebuilt or moved.
  for (auto& b : bodies) {
    Rigidbody& rb = *b->rb;
    b->maxAngular = rb.maxAngularVelocity_ > 0 ? rb.maxAngularVelocity_ : defaultMaxAngular;
    if (rb.settingsDirty_ || b->layer != rb.GetGameObject().layer) b->dirty = true;
    if (b->dirty || !b->inWorld) {
      Rebuild(*b);
    } else if (rb.GetTransform().Version() != b->version) {
      // A constrained body turned about a frozen axis needs its inertia frame taken anew.
      if (!b->kinematic &&
          !KeepsFrozenAxesApart(b->frozenRotation, (ObjectPose(rb.GetTransform()) * b->com).getBasis())) {
        Rebuild(*b);  // keeps the velocities the last step left (or that were set since)
        WakeNeighbours(*b);
      } else {
        Teleport(*b);
      }
    }
  }
  for (auto& j : joints)
    if (j->dirty) BuildJoint(*j);
}

void PhysicsWorld::Impl::ApplyPending() {
  for (auto& rec : bodies) {
    BodyRecord& b = *rec;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Forces and velocities do not drive a kinematic body. Its requests are dropped rather than
    // kept, or they would all land at once if it became dynamic.
    if (b.kinematic) {
      rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingTorqueImpulse_ =
          rb.pendingAngularDelta_ = Vector3::Zero();
      rb.velocitySet_ = rb.angularVelocitySet_ = rb.sleepRequested_ = rb.wakeRequested_ = false;
      continue;
    }
    if (rb.wakeRequested_ && body.getActivationState() == ISLAND_SLEEPING) {
      body.activate(true);
      b.lowEnergyTime = 0;
    }
    // Set velocities come before impulses, which add to them; the other order would overwrite the
    // impulses. With (0, 0, 5) set and an impulse of (0, 4, 0), a 2 kg body free on all axes
    // leaves with (0, 2, 5).
    if (rb.velocitySet_) body.setLinearVelocity(ToBt(rb.velocity_));
    if (rb.angularVelocitySet_) body.setAngularVelocity(ToBt(rb.angularVelocity_));
    if (rb.pendingImpulse_ != Vector3::Zero()) body.applyCentralImpulse(ToBt(rb.pendingImpulse_));
    if (rb.pendingTorqueImpulse_ != Vector3::Zero()) body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
    // This is a change of velocity, independent of inertia, so the frozen axes are masked by hand.
    if (rb.pendingAngularDelta_ != Vector3::Zero())
      body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb.pendingAngularDelta_) * body.getAngularFactor());
    if (rb.pendingForce_ != Vector3::Zero()) body.applyCentralForce(ToBt(rb.pendingForce_));
    if (rb.pendingTorque_ != Vector3::Zero()) body.applyTorque(ToBt(rb.pendingTorque_));
    // Sleep comes last because it zeroes velocities and clears forces, so it wins over whatever
    // else was requested for this step.
    if (rb.sleepRequested_) PutToSleep(b);
    rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingTorqueImpulse_ = rb.pendingAngularDelta_ =
        Vector3::Zero();
    rb.velocitySet_ = rb.angularVelocitySet_ = rb.sleepRequested_ = rb.wakeRequested_ = false;
  }
}

void PhysicsWorld::Impl::WriteBack() {
  order.clear();
  for (auto& rec : bodies) {
    BodyRecord& b = *rec;
    if (b.kinematic || !b.inWorld) continue;
    Rigidbody& rb = *b.rb;
    const bool asleep = b.body->getActivationState() == ISLAND_SLEEPING;
    rb.sleeping_ = asleep;
    rb.velocity_ = FromBt(b.body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b.body->getAngularVelocity());
    if (asleep) continue;
    b.depth = 0;
    // Depth counts the ancestors: 0 for a root, 2 for a grandchild.
    for (const Transform* t = rb.GetTransform().Parent(); t; t = t->Parent()) ++b.depth;
    order.push_back(&b);
  }
  // Parents first, so a child body's pose is not moved again by its parent's.
  std::sort(order.begin(), order.end(), [](const BodyRecord* x, const BodyRecord* y) {
    // Creation order breaks ties, so the write order does not depend on the sort.
    return x->depth != y->depth ? x->depth < y->depth : x->seq < y->seq;
  });
  for (BodyRecord* b : order) {
    // Bullet's pose is that of the centre-of-mass frame. Undoing com gives the object's pose, the
    // reverse of Teleport: unrotated, with com at (0, 1, 0), a body at (0, 5, 0) puts its object
    // at (0, 4, 0).
    const btTransform pose = b->body->getWorldTransform() * b->com.inverse();
    b->rb->GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  }
  // A second pass, because writing a parent also changes its children's versions. Marking them
  // before all poses are written would make the next Sync take the simulation's own writes for
  // moves from outside.
  for (BodyRecord* b : order) {
    PlaceTriggers(*b);
    MarkSeen(*b);
  }
}

void PhysicsWorld::Impl::PlaceTriggers(BodyRecord& b) {
  const btTransform& w = b.body->getWorldTransform();
  const bool asleep = b.body->getActivationState() == ISLAND_SLEEPING;
  for (ColliderRecord* t : b.triggers) {
    t->object->setWorldTransform(w * t->local);
    t->object->setInterpolationWorldTransform(t->object->getWorldTransform());
    t->object->forceActivationState(asleep ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // The world is set not to refresh the boxes of inactive objects, so a trigger going to sleep
    // needs its box updated here.
    if (t->inWorld) world.updateSingleAabb(t->object.get());
  }
}

void PhysicsWorld::Impl::MarkSeen(BodyRecord& b) {
  // Sync compares against these versions, so call this only once the Bullet objects match the
  // transforms.
  b.version = b.rb->GetTransform().Version();
  for (ColliderRecord* c : b.solids) c->version = c->collider->GetTransform().Version();
  for (ColliderRecord* c : b.triggers) c->version = c->collider->GetTransform().Version();
}

void PhysicsWorld::Impl::Teleport(BodyRecord& b) {
  const btTransform w = ObjectPose(b.rb->GetTransform()) * b.com;
  b.body->setWorldTransform(w);
  // The interpolation pose jumps too, so no trace of the old place is left between the two.
  // Velocities are left as they were.
  b.body->setInterpolationWorldTransform(w);
  if (!b.kinematic) {
    b.body->activate(true);
    b.rb->sleeping_ = false;
    b.lowEnergyTime = 0;
  }
  world.updateSingleAabb(b.body.get());
  PlaceTriggers(b);
  MarkSeen(b);
  WakeNeighbours(b);
}

}  // namespace engine
