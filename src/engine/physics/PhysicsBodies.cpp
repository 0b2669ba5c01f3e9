// Bodies and static colliders: attachment, compound shape, centre of mass, frozen-axis inertia, settings.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/object/GameObject.h"

namespace engine {

using namespace detail;

namespace {

uint8_t FrozenRotation(RigidbodyConstraints c) {
  return static_cast<uint8_t>((HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 1 : 0) |
                              (HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 2 : 0) |
                              (HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 4 : 0));
}

}  // namespace

void PhysicsWorld::Impl::RemoveOwnObject(ColliderRecord& c) {
  if (c.inWorld) world.removeCollisionObject(c.object.get());
  c.inWorld = false;
}

void PhysicsWorld::Impl::TakeBodyOut(BodyRecord& b, bool keepCompound, bool stayInWorld) {
  if (b.inWorld && !stayInWorld) world.removeRigidBody(b.body.get());
  b.inWorld = b.inWorld && stayInWorld;
  for (ColliderRecord* t : b.triggers) RemoveOwnObject(*t);
  if (b.body) b.body->setCollisionShape(&empty);
  // The compound may point at shapes that are about to go; a rebuild keeps it to compare
  // with its parts and drops it unless they are the same.
  if (keepCompound) {
    previousSolids.swap(b.solids);
  } else {
    b.compound.reset();
  }
  b.solids.clear();
  b.triggers.clear();
  b.dirty = true;
  for (auto& j : joints)
    if (j->a == &b || j->b == &b) DropConstraint(*j);
}

Rigidbody* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
    Rigidbody* rb = t->GetGameObject().GetComponent<Rigidbody>();
    if (rb && rb->record_) return rb;
  }
  return nullptr;
}

void PhysicsWorld::Impl::Reattach() {
  attachDirty = false;
  for (auto& c : colliders) {
    Rigidbody* rb = FindBody(*c->collider);
    BodyRecord* nb = rb ? rb->record_ : nullptr;
    if (nb == c->body) continue;
    RemoveOwnObject(*c);
    if (c->body) TakeBodyOut(*c->body);
    c->body = nb;
    c->dirty = true;
    if (nb) TakeBodyOut(*nb);
  }
}

void PhysicsWorld::Impl::PlaceStatic(ColliderRecord& c) {
  Vector3 p;
  Quaternion q;
  ColliderWorldPose(*c.collider, p, q);
  c.object->setWorldTransform(Pose(p, q));
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  if (c.inWorld) world.updateSingleAabb(c.object.get());
  c.version = c.collider->GetTransform().Version();
  MarkPlaced(c);
}

void PhysicsWorld::Impl::AddStatic(ColliderRecord& c) {
  RemoveOwnObject(c);
  if (c.dirty || !c.shape) BuildShape(c, false);
  c.trigger = c.collider->IsTrigger();
  c.layer = c.collider->GetGameObject().layer;
  if (!c.object) c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.object->setUserPointer(&c);
  c.object->setUserIndex(detail::kColliderObject);
  c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  c.object->setFriction(friction);
  PlaceStatic(c);
  world.addCollisionObject(c.object.get(),
                           c.trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter);
  c.object->forceActivationState(ISLAND_SLEEPING);  // as Bullet keeps its static bodies
  c.inWorld = true;
}

namespace {

// Offers the pair cache every proxy whose box overlaps the given one's; its filter decides.
struct PairFinder final : btDbvt::ICollide {
  btBroadphaseProxy* proxy;
  btOverlappingPairCache* cache;
  PairFinder(btBroadphaseProxy* p, btOverlappingPairCache* c) : proxy(p), cache(c) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
    if (other != proxy) cache->addOverlappingPair(proxy, other);
  }
};

}  // namespace

// A body rebuilt in place (a kinematic switch, new parts or settings) keeps its place in
// Bullet's lists, so the solver meets the bodies in the same order; its pairs are met anew
// under its new shape and filter.
void PhysicsWorld::Impl::Refilter(BodyRecord& b, int group) {
  btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  world.updateSingleAabb(b.body.get());
  btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
  cache->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
  PairFinder finder(proxy, cache);
  const btDbvtNode* leaf = static_cast<btDbvtProxy*>(proxy)->leaf;
  for (btDbvt& tree : broadphase.m_sets) tree.collideTV(tree.m_root, leaf->volume, finder);
}

void PhysicsWorld::Impl::Rebuild(BodyRecord& b) {
  const bool stays = b.inWorld;
  TakeBodyOut(b, true, stays);
  bool reshaped = false;
  Rigidbody& rb = *b.rb;
  const Transform& bt = rb.GetTransform();
  const Vector3 objPos = bt.Position();
  const Quaternion objRot = bt.Rotation();
  const Quaternion invRot = objRot.Inverse();
  for (auto& c : colliders) {
    if (c->body != &b) continue;
    if (c->dirty || !c->shape || !Near(c->scale, c->collider->GetTransform().LossyScale())) {
      BuildShape(*c, true);
      reshaped = true;
    }
    c->trigger = c->collider->IsTrigger();
    c->layer = c->collider->GetGameObject().layer;
    Vector3 p;
    Quaternion q;
    ColliderWorldPose(*c->collider, p, q);
    c->localPos = invRot * (p - objPos);
    c->localRot = (invRot * q).Normalized();
    (c->trigger ? b.triggers : b.solids).push_back(c.get());
  }
  // A compound kept from the last build serves again when its parts are the very same shapes.
  if (b.compound && (reshaped || b.solids != previousSolids || b.compound->getNumChildShapes() != static_cast<int>(b.solids.size())))
    b.compound.reset();
  previousSolids.clear();
  std::unique_ptr<btCompoundShape> kept = std::move(b.compound);
  b.kinematic = rb.isKinematic_;
  b.layer = rb.GetGameObject().layer;
  const float mass = rb.mass_;
  b.frozenRotation = FrozenRotation(rb.constraints_);
  btVector3 inertia(mass / 6, mass / 6, mass / 6);
  btCollisionShape* shape = &empty;
  b.com = btTransform::getIdentity();
  if (!b.solids.empty()) {
    // The principal frame of the parts, in the object's frame, and the moments about its axes.
    btTransform principal = btTransform::getIdentity();
    if (b.solids.size() == 1) {
      const ColliderRecord& only = *b.solids.front();
      principal = Pose(only.localPos, only.localRot);
      only.shape->calculateLocalInertia(mass, inertia);
    } else {
      float total = 0;
      for (ColliderRecord* c : b.solids) total += c->volume;
      masses.clear();
      if (kept) {
        // Poses in the object's frame for the mass properties; the tree takes the final ones below.
        b.compound = std::move(kept);
        btCompoundShapeChild* children = b.compound->getChildList();
        for (size_t i = 0; i < b.solids.size(); ++i)
          children[i].m_transform = Pose(b.solids[i]->localPos, b.solids[i]->localRot);
      } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderRecord* c : b.solids) b.compound->addChildShape(Pose(c->localPos, c->localRot), c->shape.get());
      }
      for (ColliderRecord* c : b.solids) masses.push_back(mass * c->volume / total);
      b.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    }
    b.com = principal;
    if (b.frozenRotation) {
      // Bullet freezes world axes by masking torques before they meet the world inertia,
      // so an inertia frame tilted from the world axes turns spin about a free axis into
      // spin about a frozen one, and gives contacts a lopsided (even negative) effective
      // mass. Take the body's axes along the world axes instead, with the moments about
      // them: exact while at most one axis is free, as the body then only turns about it.
      const btMatrix3x3 objBasis = ObjectPose(bt).getBasis();
      const btMatrix3x3 toWorld = objBasis * principal.getBasis();
      const btMatrix3x3 tensor = toWorld.scaled(inertia) * toWorld.transpose();
      inertia.setValue(tensor[0][0], tensor[1][1], tensor[2][2]);
      b.com = btTransform(objBasis.transpose(), principal.getOrigin());
    }
    if (b.solids.size() == 1 && !b.frozenRotation) {
      shape = b.solids.front()->shape.get();
    } else {
      const btTransform inv = b.com.inverse();
      if (!b.compound && kept) {
        // The single part of a frozen body: only its pose in the centre-of-mass frame moves.
        b.compound = std::move(kept);
        b.compound->updateChildTransform(0, inv * Pose(b.solids.front()->localPos, b.solids.front()->localRot),
                                         false);
      } else {
        if (!b.compound) {
          b.compound = std::make_unique<btCompoundShape>(true, 1);
          const ColliderRecord& only = *b.solids.front();
          b.compound->addChildShape(Pose(only.localPos, only.localRot), only.shape.get());
        }
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
          b.compound->updateChildTransform(i, inv * b.compound->getChildTransform(i), false);
      }
      b.compound->recalculateLocalAabb();
      shape = b.compound.get();
    }
  }
  rb.centerOfMass_ = FromBt(b.com.getOrigin());
  const btTransform invCom = b.com.inverse();
  for (ColliderRecord* t : b.triggers) t->local = invCom * Pose(t->localPos, t->localRot);

  const btTransform w = ObjectPose(bt) * b.com;
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : mass, nullptr, shape,
                                                  b.kinematic ? btVector3(0, 0, 0) : inertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(detail::kBodyObject);
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(b.kinematic ? 0 : mass, b.kinematic ? btVector3(0, 0, 0) : inertia);
  }
  b.body->setWorldTransform(w);
  b.body->setInterpolationWorldTransform(w);
  b.body->setCollisionFlags(b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
  b.body->setFriction(friction);
  b.body->setSleepingThresholds(0, 0);  // sleep is ours, by energy
  b.body->updateInertiaTensor();
  const int group = b.kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
  if (stays)
    Refilter(b, group);
  else
    world.addRigidBody(b.body.get(), group, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
  ApplySettings(b);
  if (b.kinematic) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    rb.sleeping_ = false;
  } else {
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    b.body->forceActivationState(ACTIVE_TAG);
    rb.sleeping_ = false;
  }
  b.lowEnergyTime = 0;
  for (ColliderRecord* t : b.triggers) {
    if (!t->object) t->object = std::make_unique<btCollisionObject>();
    t->object->setCollisionShape(t->shape.get());
    t->object->setUserPointer(t);
    t->object->setUserIndex(detail::kColliderObject);
    t->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(t->object.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
    t->inWorld = true;
  }
  PlaceTriggers(b);
  for (auto& j : joints)
    if (j->joint->GetGameObject().GetComponent<Rigidbody>() == &rb || j->joint->ConnectedBody() == &rb)
      j->dirty = true;
  b.dirty = false;
  rb.settingsDirty_ = false;
  MarkSeen(b);
}

void PhysicsWorld::Impl::ApplySettings(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  // Bullet scales velocities by (1 - d)^dt each step; this gives v·e^(-drag·t).
  b.body->setDamping(1 - std::exp(-rb.drag_), 1 - std::exp(-rb.angularDrag_));
  if (rb.useGravity_) {
    b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(world.getGravity());
  } else {
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(btVector3(0, 0, 0));
  }
  const auto c = rb.constraints_;
  b.body->setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                    HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                    HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  b.body->setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                     HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                     HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  // Bullet's gyroscopic impulse ignores the angular factor; a frozen body keeps out of it.
  if (b.frozenRotation)
    b.body->setFlags(b.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  else
    b.body->setFlags(b.body->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

}  // namespace engine
