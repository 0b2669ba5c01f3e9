#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace detail {

struct BodyRecord;

// Bullet objects carry one of these in their user index, and the record in their user pointer.
enum ObjectType : int { kBodyObject = 1, kColliderObject = 2 };

struct ColliderRecord {
  Collider* collider = nullptr;
  BodyRecord* body = nullptr;  // the body it is part of, or null when static
  uint32_t seq = 0;            // registration order: sorts pairs and callbacks
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btCollisionObject> object;  // its own object: static colliders and triggers
  bool inWorld = false;
  bool dirty = true;  // shape to rebuild
  bool trigger = false;
  int layer = 0;
  uint64_t version = ~0ull;
  Vector3 scale;
  Vector3 localPos;  // pose in the body object's frame, for change detection
  Quaternion localRot;
  btTransform local = btTransform::getIdentity();  // pose in the body's centre-of-mass frame
  float volume = 1;
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  uint32_t seq = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;  // compound child index -> collider
  std::vector<ColliderRecord*> triggers;
  btTransform com = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
  bool inWorld = false;
  bool dirty = true;
  bool kinematic = false;
  int layer = 0;
  uint64_t version = ~0ull;
  float maxAngular = 7;
  float lowEnergyTime = 0;
  uint64_t settledStep = 0;  // the step whose sleep check put it to sleep
  uint8_t frozenRotation = 0;  // world axes whose rotation is frozen: bit 0 x, 1 y, 2 z
  int depth = 0;
};

struct JointRecord {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  bool dirty = true;
  bool configured = false;
  bool reported = false;
};

}  // namespace detail

namespace {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::JointRecord;

constexpr float kContactOffset = 0.01f;  // solid pairs closer than this touch
constexpr float kMaxRayLength = 1e5f;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool Near(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < 1e-10f; }
bool Near(const Quaternion& a, const Quaternion& b) {
  return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-7f;
}

uint8_t FrozenRotation(RigidbodyConstraints c) {
  return static_cast<uint8_t>((HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 1 : 0) |
                              (HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 2 : 0) |
                              (HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 4 : 0));
}

// Whether a body basis keeps its inertia from coupling frozen and free rotation axes: each
// frozen world axis must lie along one body axis. All or none frozen needs nothing.
bool KeepsFrozenAxesApart(uint8_t frozen, const btMatrix3x3& basis) {
  if (frozen == 0 || frozen == 7) return true;
  for (int a = 0; a < 3; ++a) {
    if (!((frozen >> a) & 1)) continue;
    const btVector3 row = basis.getRow(a).absolute();
    if (row[row.maxAxis()] < 1 - 1e-5f) return false;
  }
  return true;
}

// World pose of a collider's shape: its object's pose moved by the collider's centre.
void ColliderWorldPose(const Collider& c, Vector3& pos, Quaternion& rot) {
  const Transform& t = c.GetTransform();
  pos = t.TransformPoint(c.Center());
  rot = t.Rotation();
}

// Bodies that never integrate their angular velocity past their maximum.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void integrateTransforms(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
      const auto* rec = static_cast<const BodyRecord*>(body->getUserPointer());
      // Frozen axes carry no velocity, whatever a torque or the gyroscopic term left there.
      if (rec && rec->frozenRotation) body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
      const btVector3 w = body->getAngularVelocity();
      const btScalar len2 = w.length2();
      if (rec && len2 > rec->maxAngular * rec->maxAngular)
        body->setAngularVelocity(w * (rec->maxAngular / std::sqrt(len2)));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  }
};

struct RawContact {
  uint64_t key;
  uint32_t order;
  ColliderRecord* a;  // the collider registered first
  ColliderRecord* b;
  Vector3 onA;     // the contact on a's surface
  Vector3 onB;     // and on b's
  Vector3 normal;  // towards a
  float separation;
};

struct Pair {
  uint64_t key;
  Collider* a;
  Collider* b;
  Rigidbody* bodyA;
  Rigidbody* bodyB;
  bool trigger;
  uint32_t first;  // into the step's contacts
  uint32_t count;
};

enum class EventKind { Enter, Stay, Exit };

struct Event {
  EventKind kind;
  Pair pair;
};

struct PendingExit {
  Ref<Collider> a, b;
  Ref<Rigidbody> bodyA, bodyB;
  bool trigger;
};

uint64_t PairKey(const ColliderRecord& a, const ColliderRecord& b) {
  return (static_cast<uint64_t>(a.seq) << 32) | b.seq;
}

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsSettings& s)
      : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config), filter(this) {
    world.setGravity(ToBt(s.gravity));
    world.getSolverInfo().m_numIterations = std::max(1, s.solverIterations);
    // Stop iterating once a pass changes velocities by next to nothing (a resting pile).
    world.getSolverInfo().m_leastSquaresResidualThreshold = 1e-4f;
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }

  ~Impl() {
    for (auto& j : joints) {
      if (j->constraint) world.removeConstraint(j->constraint.get());
      j->joint->record_ = nullptr;
      j->joint->physics_ = nullptr;
    }
    for (auto& c : colliders) {
      if (c->inWorld) world.removeCollisionObject(c->object.get());
      c->collider->record_ = nullptr;
      c->collider->physics_ = nullptr;
    }
    for (auto& b : bodies) {
      if (b->inWorld) world.removeRigidBody(b->body.get());
      b->rb->record_ = nullptr;
      b->rb->physics_ = nullptr;
    }
  }

  struct Filter final : btOverlapFilterCallback {
    explicit Filter(Impl* i) : impl(i) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return impl->ShouldPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                              *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    Impl* impl;
  };

  struct Info {
    const BodyRecord* body;
    bool trigger;
    int layer;
  };

  static Info InfoOf(const btCollisionObject& o) {
    if (o.getUserIndex() == detail::kBodyObject) {
      const auto* b = static_cast<const BodyRecord*>(o.getUserPointer());
      return {b, false, b->layer};
    }
    const auto* c = static_cast<const ColliderRecord*>(o.getUserPointer());
    return {c->body, c->trigger, c->layer};
  }

  bool ShouldPair(const btCollisionObject& o0, const btCollisionObject& o1) const {
    const Info a = InfoOf(o0), b = InfoOf(o1);
    if (a.body && a.body == b.body) return false;  // parts of one body never touch
    if (Ignores(a.layer, b.layer)) return false;
    const bool aDynamic = a.body && !a.body->kinematic;
    const bool bDynamic = b.body && !b.body->kinematic;
    if (aDynamic || bDynamic) return true;
    // Static and kinematic things only meet through a trigger, and one of them must move.
    return (a.trigger || b.trigger) && (a.body || b.body);
  }

  bool Ignores(int a, int b) const { return (ignore[a & 31] >> (b & 31)) & 1u; }

  // The collider a contact or ray hit on a Bullet object means.
  static ColliderRecord* Resolve(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == detail::kColliderObject)
      return static_cast<ColliderRecord*>(o->getUserPointer());
    auto* b = static_cast<BodyRecord*>(o->getUserPointer());
    if (!b || b->solids.empty()) return nullptr;
    if (!b->compound) return b->solids.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
    return b->solids[static_cast<size_t>(childIndex)];
  }

  // --- shapes ------------------------------------------------------------------------------

  void BuildShape(ColliderRecord& rec, bool onBody) {
    Collider& c = *rec.collider;
    rec.shape.reset();
    rec.mesh.reset();
    const Vector3 s = Abs(c.GetTransform().LossyScale());
    rec.scale = c.GetTransform().LossyScale();
    switch (c.Kind()) {
      case ColliderKind::Box: {
        const Vector3 size = static_cast<BoxCollider&>(c).Size();
        btVector3 half = ToBt(Abs(Vector3::Scale(size, s)) * 0.5f);
        half.setMax(btVector3(1e-3f, 1e-3f, 1e-3f));
        auto box = std::make_unique<btBoxShape>(half);
        box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
        rec.volume = 8 * half.x() * half.y() * half.z();
        rec.shape = std::move(box);
        break;
      }
      case ColliderKind::Sphere: {
        const float r = std::max(1e-3f, static_cast<SphereCollider&>(c).Radius() * std::max({s.x, s.y, s.z}));
        rec.shape = std::make_unique<btSphereShape>(r);
        rec.volume = 4.18879f * r * r * r;
        break;
      }
      case ColliderKind::Capsule: {
        auto& cap = static_cast<CapsuleCollider&>(c);
        const int axis = static_cast<int>(cap.Direction());
        const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
        const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        const float r = std::max(1e-3f, cap.Radius() * across);
        const float cylinder = std::max(0.0f, cap.Height() * along - 2 * r);
        if (axis == 0)
          rec.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1)
          rec.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
          rec.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        rec.volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
        break;
      }
      case ColliderKind::Mesh: BuildMesh(rec, static_cast<MeshCollider&>(c), s, onBody); break;
      case ColliderKind::None: rec.shape = std::make_unique<btSphereShape>(1e-3f); break;
    }
    rec.volume = std::max(rec.volume, 1e-9f);
    rec.dirty = false;
  }

  void BuildMesh(ColliderRecord& rec, MeshCollider& m, const Vector3& s, bool onBody) {
    const auto& vertices = m.Vertices();
    const std::string& name = m.GetGameObject().name;
    if (vertices.empty()) {
      Log::Error("MeshCollider on " + name + " has no vertices");
      rec.shape = std::make_unique<btSphereShape>(1e-3f);
      rec.volume = 1e-9f;
      return;
    }
    if (!m.Convex() && onBody)
      Log::Error("MeshCollider on " + name + " is on a rigid body but not convex; using its convex hull");
    if (m.Convex() || onBody) {
      auto hull = std::make_unique<btConvexHullShape>();
      btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
      for (const Vector3& v : vertices) {
        const btVector3 p = ToBt(Vector3::Scale(v, s));
        hull->addPoint(p, false);
        lo.setMin(p);
        hi.setMax(p);
      }
      hull->recalcLocalAabb();
      hull->setMargin(0.005f);
      const btVector3 extent = hi - lo;
      rec.volume = extent.x() * extent.y() * extent.z();
      rec.shape = std::move(hull);
      return;
    }
    const auto& tris = m.Triangles();
    rec.meshVertices.clear();
    rec.meshIndices.clear();
    for (const Vector3& v : vertices) {
      const Vector3 p = Vector3::Scale(v, s);
      rec.meshVertices.insert(rec.meshVertices.end(), {p.x, p.y, p.z});
    }
    const int count = static_cast<int>(vertices.size());
    bool bad = tris.size() % 3 != 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      if (tris[i] < 0 || tris[i] >= count || tris[i + 1] < 0 || tris[i + 1] >= count || tris[i + 2] < 0 ||
          tris[i + 2] >= count) {
        bad = true;
        continue;
      }
      rec.meshIndices.insert(rec.meshIndices.end(), {tris[i], tris[i + 1], tris[i + 2]});
    }
    if (bad) Log::Error("MeshCollider on " + name + " has triangles with bad vertex indices; they are left out");
    if (rec.meshIndices.empty()) {
      Log::Error("MeshCollider on " + name + " has no triangles");
      rec.shape = std::make_unique<btSphereShape>(1e-3f);
      return;
    }
    rec.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(rec.meshIndices.size() / 3), rec.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        count, rec.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.mesh.get(), true);
  }

  // --- registration -------------------------------------------------------------------------

  void RemoveOwnObject(ColliderRecord& c) {
    if (c.inWorld) world.removeCollisionObject(c.object.get());
    c.inWorld = false;
  }

  void TakeBodyOut(BodyRecord& b) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    for (ColliderRecord* t : b.triggers) RemoveOwnObject(*t);
    // The compound may point at shapes that are about to go.
    if (b.body) b.body->setCollisionShape(&empty);
    b.compound.reset();
    b.solids.clear();
    b.triggers.clear();
    b.dirty = true;
    for (auto& j : joints)
      if (j->a == &b || j->b == &b) DropConstraint(*j);
  }

  void DropConstraint(JointRecord& j) {
    if (j.constraint) {
      world.removeConstraint(j.constraint.get());
      if (j.a && j.a->inWorld) j.a->body->activate(true);
      if (j.b && j.b->inWorld) j.b->body->activate(true);
    }
    j.constraint.reset();
    j.a = j.b = nullptr;
    j.dirty = true;
  }

  Rigidbody* FindBody(const Collider& c) const {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
      Rigidbody* rb = t->GetGameObject().GetComponent<Rigidbody>();
      if (rb && rb->record_) return rb;
    }
    return nullptr;
  }

  void Reattach() {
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

  // --- poses ---------------------------------------------------------------------------------

  void PlaceStatic(ColliderRecord& c) {
    Vector3 p;
    Quaternion q;
    ColliderWorldPose(*c.collider, p, q);
    c.object->setWorldTransform(Pose(p, q));
    c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
    if (c.inWorld) world.updateSingleAabb(c.object.get());
    c.version = c.collider->GetTransform().Version();
  }

  void AddStatic(ColliderRecord& c) {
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

  btTransform ObjectPose(const Transform& t) const { return Pose(t.Position(), t.Rotation()); }

  void PlaceTriggers(BodyRecord& b) {
    const btTransform& w = b.body->getWorldTransform();
    const bool asleep = b.body->getActivationState() == ISLAND_SLEEPING;
    for (ColliderRecord* t : b.triggers) {
      t->object->setWorldTransform(w * t->local);
      t->object->setInterpolationWorldTransform(t->object->getWorldTransform());
      t->object->forceActivationState(asleep ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
      if (t->inWorld) world.updateSingleAabb(t->object.get());
    }
  }

  void MarkSeen(BodyRecord& b) {
    b.version = b.rb->GetTransform().Version();
    for (ColliderRecord* c : b.solids) c->version = c->collider->GetTransform().Version();
    for (ColliderRecord* c : b.triggers) c->version = c->collider->GetTransform().Version();
  }

  void Teleport(BodyRecord& b) {
    const btTransform w = ObjectPose(b.rb->GetTransform()) * b.com;
    b.body->setWorldTransform(w);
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

  void Wake(BodyRecord* b) {
    if (!b || b->kinematic || !b->inWorld || b->body->getActivationState() != ISLAND_SLEEPING) return;
    b->body->activate(true);
    b->rb->sleeping_ = false;
    b->lowEnergyTime = 0;
    PlaceTriggers(*b);
  }

  // What is jointed to or resting on a moved body must not sleep on in mid-air.
  void WakeNeighbours(const BodyRecord& b) {
    for (auto& j : joints) {
      if (j->a == &b) Wake(j->b);
      if (j->b == &b) Wake(j->a);
    }
    for (const Pair& p : prev) {
      if (p.trigger) continue;
      if (p.bodyA == b.rb && p.bodyB) Wake(p.bodyB->record_);
      if (p.bodyB == b.rb && p.bodyA) Wake(p.bodyA->record_);
    }
  }

  void Rebuild(BodyRecord& b) {
    TakeBodyOut(b);
    Rigidbody& rb = *b.rb;
    const Transform& bt = rb.GetTransform();
    const Vector3 objPos = bt.Position();
    const Quaternion objRot = bt.Rotation();
    const Quaternion invRot = objRot.Inverse();
    for (auto& c : colliders) {
      if (c->body != &b) continue;
      if (c->dirty || !c->shape || !Near(c->scale, c->collider->GetTransform().LossyScale())) BuildShape(*c, true);
      c->trigger = c->collider->IsTrigger();
      c->layer = c->collider->GetGameObject().layer;
      Vector3 p;
      Quaternion q;
      ColliderWorldPose(*c->collider, p, q);
      c->localPos = invRot * (p - objPos);
      c->localRot = (invRot * q).Normalized();
      (c->trigger ? b.triggers : b.solids).push_back(c.get());
    }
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
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        float total = 0;
        for (ColliderRecord* c : b.solids) total += c->volume;
        masses.clear();
        for (ColliderRecord* c : b.solids) {
          b.compound->addChildShape(Pose(c->localPos, c->localRot), c->shape.get());
          masses.push_back(mass * c->volume / total);
        }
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
        if (!b.compound) {
          b.compound = std::make_unique<btCompoundShape>(true, 1);
          const ColliderRecord& only = *b.solids.front();
          b.compound->addChildShape(Pose(only.localPos, only.localRot), only.shape.get());
        }
        const btTransform inv = b.com.inverse();
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
          b.compound->updateChildTransform(i, inv * b.compound->getChildTransform(i), false);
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
    world.addRigidBody(b.body.get(),
                       b.kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::AllFilter);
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

  void ApplySettings(BodyRecord& b) {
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

  void BuildJoint(JointRecord& j) {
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
    if (joint.autoConfigure_ && !j.configured) {
      joint.connectedAnchor_ = other ? other->GetTransform().InverseTransformPoint(anchorWorld) : anchorWorld;
      j.configured = true;
    }
    const Vector3 connectedWorld = other ? other->GetTransform().TransformPoint(joint.connectedAnchor_) : joint.connectedAnchor_;
    btRigidBody& bodyA = *a->body;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    const btTransform invA = bodyA.getWorldTransform().inverse();
    const btTransform invB = bodyB.getWorldTransform().inverse();
    const btVector3 pivotA = invA * ToBt(anchorWorld);
    const btVector3 pivotB = invB * ToBt(connectedWorld);
    if (joint.Kind() == JointKind::Hinge) {
      const btVector3 axis = ToBt(ta.TransformDirection(static_cast<HingeJoint&>(joint).Axis()).Normalized());
      j.constraint = std::make_unique<btHingeConstraint>(bodyA, bodyB, pivotA, pivotB,
                                                         bodyA.getWorldTransform().getBasis().transpose() * axis,
                                                         bodyB.getWorldTransform().getBasis().transpose() * axis);
    } else {
      // Keep the pose the bodies have now, about the anchor.
      const btTransform frame(btQuaternion::getIdentity(), ToBt(anchorWorld));
      const btTransform frameB(btQuaternion::getIdentity(), ToBt(connectedWorld));
      j.constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, invA * frame, invB * frameB);
    }
    world.addConstraint(j.constraint.get(), !joint.enableCollision_);
    bodyA.activate(true);
    if (b) bodyB.activate(true);
    j.a = a;
    j.b = b;
    j.dirty = false;
  }

  void Sync() {
    if (refilter) {
      refilter = false;
      for (auto& c : colliders) {
        RemoveOwnObject(*c);
        c->dirty = true;
      }
      for (auto& b : bodies) TakeBodyOut(*b);
    }
    if (attachDirty) Reattach();
    for (auto& c : colliders) {
      const Transform& t = c->collider->GetTransform();
      if (!c->body) {
        if (c->dirty || !c->inWorld || c->trigger != c->collider->IsTrigger() ||
            c->layer != c->collider->GetGameObject().layer || !Near(c->scale, t.LossyScale())) {
          AddStatic(*c);
        } else if (t.Version() != c->version) {
          PlaceStatic(*c);
        }
        continue;
      }
      BodyRecord& b = *c->body;
      if (b.dirty) continue;
      if (c->dirty || c->trigger != c->collider->IsTrigger() || !Near(c->scale, t.LossyScale()) ||
          (c->trigger && c->layer != c->collider->GetGameObject().layer)) {
        b.dirty = true;
      } else if (t.Version() != c->version) {
        const Transform& bt = b.rb->GetTransform();
        Vector3 p;
        Quaternion q;
        ColliderWorldPose(*c->collider, p, q);
        const Quaternion invRot = bt.Rotation().Inverse();
        if (!Near(c->localPos, invRot * (p - bt.Position())) || !Near(c->localRot, (invRot * q).Normalized()))
          b.dirty = true;
      }
    }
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

  void ApplyPending() {
    for (auto& rec : bodies) {
      BodyRecord& b = *rec;
      Rigidbody& rb = *b.rb;
      btRigidBody& body = *b.body;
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
      if (rb.velocitySet_) body.setLinearVelocity(ToBt(rb.velocity_));
      if (rb.angularVelocitySet_) body.setAngularVelocity(ToBt(rb.angularVelocity_));
      if (rb.pendingImpulse_ != Vector3::Zero()) body.applyCentralImpulse(ToBt(rb.pendingImpulse_));
      if (rb.pendingTorqueImpulse_ != Vector3::Zero()) body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
      if (rb.pendingAngularDelta_ != Vector3::Zero())
        body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb.pendingAngularDelta_) * body.getAngularFactor());
      if (rb.pendingForce_ != Vector3::Zero()) body.applyCentralForce(ToBt(rb.pendingForce_));
      if (rb.pendingTorque_ != Vector3::Zero()) body.applyTorque(ToBt(rb.pendingTorque_));
      if (rb.sleepRequested_) PutToSleep(b);
      rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingTorqueImpulse_ = rb.pendingAngularDelta_ =
          Vector3::Zero();
      rb.velocitySet_ = rb.angularVelocitySet_ = rb.sleepRequested_ = rb.wakeRequested_ = false;
    }
  }

  void PutToSleep(BodyRecord& b) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->clearForces();
    b.body->forceActivationState(ISLAND_SLEEPING);
    b.lowEnergyTime = 0;
    b.rb->velocity_ = b.rb->angularVelocity_ = Vector3::Zero();
    b.rb->sleeping_ = true;
    PlaceTriggers(b);
  }

  // Kinetic energy per unit mass: ½v² + ½ωᵀIω/m.
  static float EnergyPerMass(const btRigidBody& body) {
    const btVector3 v = body.getLinearVelocity();
    const btVector3 w = body.getWorldTransform().getBasis().transpose() * body.getAngularVelocity();
    const btVector3 inv = body.getInvInertiaDiagLocal();
    float rot = 0;
    for (int i = 0; i < 3; ++i)
      if (inv[i] > 0) rot += w[i] * w[i] / inv[i];
    return 0.5f * v.length2() + 0.5f * rot * body.getInvMass();
  }

  // A body sleeps once its energy stayed under its threshold for the delay, and only with
  // every body it touches (its island), so a settled pile sleeps together.
  void UpdateSleep(float dt) {
    const size_t n = static_cast<size_t>(world.getNumCollisionObjects());
    if (islandBusy.size() < n) islandBusy.resize(n);
    std::fill(islandBusy.begin(), islandBusy.begin() + static_cast<std::ptrdiff_t>(n), uint8_t{0});
    for (auto& rec : bodies) {
      BodyRecord& b = *rec;
      if (b.kinematic || !b.inWorld) continue;
      btRigidBody& body = *b.body;
      if (body.getActivationState() == ISLAND_SLEEPING) continue;
      const bool low = EnergyPerMass(body) < b.rb->sleepThreshold_;
      b.lowEnergyTime = low ? b.lowEnergyTime + dt : 0;
      const int tag = body.getIslandTag();
      if (b.lowEnergyTime < sleepDelay && tag >= 0 && static_cast<size_t>(tag) < n) islandBusy[static_cast<size_t>(tag)] = 1;
    }
    for (auto& rec : bodies) {
      BodyRecord& b = *rec;
      if (b.kinematic || !b.inWorld) continue;
      btRigidBody& body = *b.body;
      if (body.getActivationState() == ISLAND_SLEEPING || b.lowEnergyTime < sleepDelay) continue;
      const int tag = body.getIslandTag();
      if (tag >= 0 && static_cast<size_t>(tag) < n && islandBusy[static_cast<size_t>(tag)]) continue;
      PutToSleep(b);
      b.settledStep = stepCount;
    }
  }

  void WriteBack() {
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
      for (const Transform* t = rb.GetTransform().Parent(); t; t = t->Parent()) ++b.depth;
      order.push_back(&b);
    }
    // Parents first, so a child body's pose is not moved again by its parent's.
    std::sort(order.begin(), order.end(), [](const BodyRecord* x, const BodyRecord* y) {
      return x->depth != y->depth ? x->depth < y->depth : x->seq < y->seq;
    });
    for (BodyRecord* b : order) {
      const btTransform pose = b->body->getWorldTransform() * b->com.inverse();
      b->rb->GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    }
    for (BodyRecord* b : order) {
      PlaceTriggers(*b);
      MarkSeen(*b);
    }
  }

  // --- contacts --------------------------------------------------------------------------------

  void Gather() {
    gathered.clear();
    runs.clear();
    uint32_t seq = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      for (int k = 0; k < points; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderRecord* ra = Resolve(m->getBody0(), pt.m_index0);
        ColliderRecord* rb = Resolve(m->getBody1(), pt.m_index1);
        if (!ra || !rb || ra == rb) continue;
        const bool trigger = ra->trigger || rb->trigger;
        if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
        const Vector3 on0 = FromBt(pt.getPositionWorldOnA()), on1 = FromBt(pt.getPositionWorldOnB());
        const Vector3 normal = FromBt(pt.m_normalWorldOnB);  // towards body 0
        if (ra->seq < rb->seq)
          gathered.push_back({PairKey(*ra, *rb), seq++, ra, rb, on0, on1, normal, pt.getDistance()});
        else
          gathered.push_back({PairKey(*rb, *ra), seq++, rb, ra, on1, on0, -normal, pt.getDistance()});
        // A manifold's points nearly always share one pair: sort runs, not points.
        const uint32_t at = static_cast<uint32_t>(gathered.size() - 1);
        if (k > 0 && !runs.empty() && runs.back().key == gathered.back().key && runs.back().first + runs.back().count == at)
          ++runs.back().count;
        else
          runs.push_back({gathered.back().key, at, 1});
      }
    }
    std::sort(runs.begin(), runs.end(), [](const Run& x, const Run& y) {
      return x.key != y.key ? x.key < y.key : x.first < y.first;
    });
    contacts.clear();
    for (const Run& r : runs) contacts.insert(contacts.end(), gathered.begin() + r.first, gathered.begin() + r.first + r.count);
    cur.clear();
    for (uint32_t i = 0; i < contacts.size(); ++i) {
      const RawContact& c = contacts[i];
      if (!cur.empty() && cur.back().key == c.key) {
        ++cur.back().count;
        continue;
      }
      cur.push_back({c.key, c.a->collider, c.b->collider, c.a->body ? c.a->body->rb : nullptr,
                     c.b->body ? c.b->body->rb : nullptr, c.a->trigger || c.b->trigger, i, 1});
    }
    events.clear();
    size_t i = 0, j = 0;
    while (i < prev.size() || j < cur.size()) {
      if (j == cur.size() || (i < prev.size() && prev[i].key < cur[j].key)) {
        events.push_back({EventKind::Exit, prev[i++]});
      } else if (i == prev.size() || cur[j].key < prev[i].key) {
        Enter(cur[j]);
        events.push_back({EventKind::Enter, cur[j++]});
      } else {
        if (prev[i].trigger == cur[j].trigger) {
          events.push_back({EventKind::Stay, cur[j]});
        } else {
          events.push_back({EventKind::Exit, prev[i]});
          events.push_back({EventKind::Enter, cur[j]});
        }
        ++i;
        ++j;
      }
    }
    prev.swap(cur);
  }

  // A new touch wakes a sleeping body that Bullet's islands would not (a kinematic push).
  // The contacts of a step were found before its sleep check, so a touch that flickered on
  // within a pile that then settled does not wake what that check just put to sleep.
  void Enter(const Pair& p) {
    if (p.trigger) return;
    for (Rigidbody* rb : {p.bodyA, p.bodyB})
      if (rb && rb->record_ && rb->record_->settledStep != stepCount) Wake(rb->record_);
  }

  static void Send(GameObject& object, EventKind kind, bool trigger, Collider& other, const Collision& collision) {
    if (!object.ActiveInHierarchy()) return;
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (!c->IsAwake() || !c->IsActiveAndEnabled()) continue;
      if (trigger) {
        switch (kind) {
          case EventKind::Enter: c->OnTriggerEnter(other); break;
          case EventKind::Stay: c->OnTriggerStay(other); break;
          case EventKind::Exit: c->OnTriggerExit(other); break;
        }
      } else {
        switch (kind) {
          case EventKind::Enter: c->OnCollisionEnter(collision); break;
          case EventKind::Stay: c->OnCollisionStay(collision); break;
          case EventKind::Exit: c->OnCollisionExit(collision); break;
        }
      }
    }
  }

  void DeliverSide(EventKind kind, const Pair& p, bool sideA, uint32_t first, uint32_t count) {
    Collider& own = sideA ? *p.a : *p.b;
    Collider& other = sideA ? *p.b : *p.a;
    Rigidbody* ownBody = sideA ? p.bodyA : p.bodyB;
    Rigidbody* otherBody = sideA ? p.bodyB : p.bodyA;
    Collision collision;
    if (!p.trigger) {
      scratch.clear();
      for (uint32_t i = first; i < first + count; ++i) {
        const RawContact& c = contacts[i];
        // The point lies on the other collider's surface: where this one struck it.
        scratch.push_back({sideA ? c.onB : c.onA, sideA ? c.normal : -c.normal, c.separation, &own, &other});
      }
      collision.collider = &other;
      collision.rigidbody = otherBody;
      collision.relativeVelocity =
          (otherBody ? otherBody->Velocity() : Vector3::Zero()) - (ownBody ? ownBody->Velocity() : Vector3::Zero());
      collision.contacts = std::span<const ContactPoint>(scratch.data(), scratch.size());
    }
    GameObject& ownObject = own.GetGameObject();
    Send(ownObject, kind, p.trigger, other, collision);
    if (ownBody && &ownBody->GetGameObject() != &ownObject) Send(ownBody->GetGameObject(), kind, p.trigger, other, collision);
  }

  void Deliver() {
    delivering.swap(pendingExits);
    pendingExits.clear();
    for (const PendingExit& e : delivering) {
      Collider* a = e.a.Get();
      Collider* b = e.b.Get();
      if (!a || !b) continue;  // a destroyed collider is never handed to anyone
      const Pair p{0, a, b, e.bodyA.Get(), e.bodyB.Get(), e.trigger, 0, 0};
      DeliverSide(EventKind::Exit, p, true, 0, 0);
      DeliverSide(EventKind::Exit, p, false, 0, 0);
    }
    delivering.clear();
    for (size_t i = 0; i < events.size(); ++i) {
      const Event& e = events[i];
      // A handler may have removed a collider; what it was touching no longer counts.
      if (e.kind != EventKind::Exit && (!e.pair.a->record_ || !e.pair.b->record_)) continue;
      const uint32_t count = e.kind == EventKind::Exit ? 0 : e.pair.count;
      DeliverSide(e.kind, e.pair, true, e.pair.first, count);
      if (e.kind != EventKind::Exit && (!e.pair.a->record_ || !e.pair.b->record_)) continue;
      DeliverSide(e.kind, e.pair, false, e.pair.first, count);
    }
  }

  void QueueExits(const Collider& c) {
    std::erase_if(prev, [&](const Pair& p) {
      if (p.a != &c && p.b != &c) return false;
      pendingExits.push_back({p.a, p.b, p.bodyA, p.bodyB, p.trigger});
      return true;
    });
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world;
  Filter filter;
  btEmptyShape empty;

  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<JointRecord>> joints;
  uint32_t nextSeq = 1;
  uint64_t stepCount = 0;  // steps taken, from 1
  bool attachDirty = false;
  bool refilter = false;
  uint32_t ignore[32] = {};
  float friction = 0.6f;
  float sleepDelay = 0.4f;
  float defaultMaxAngular = 7;

  struct Run {
    uint64_t key;
    uint32_t first;  // into gathered
    uint32_t count;
  };
  std::vector<RawContact> gathered, contacts;  // in manifold order; sorted by pair
  std::vector<Run> runs;
  std::vector<Pair> prev, cur;
  std::vector<Event> events;
  std::vector<PendingExit> pendingExits, delivering;
  std::vector<ContactPoint> scratch;
  std::vector<BodyRecord*> order;
  std::vector<uint8_t> islandBusy;
  std::vector<btScalar> masses;
};

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings), impl_(std::make_unique<Impl>(settings)) {
  impl_->friction = settings.friction;
  impl_->sleepDelay = settings.sleepDelay;
  impl_->defaultMaxAngular = settings.defaultMaxAngularVelocity;
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (PhysicsWorld* p = world.GetSystem<PhysicsWorld>()) return *p;
  return *world.AddSystem<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(double dt) {
  Impl& m = *impl_;
  ++m.stepCount;
  m.Sync();
  m.ApplyPending();
  m.world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  m.UpdateSleep(static_cast<float>(dt));
  m.WriteBack();
  m.Gather();
  m.Deliver();
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::SetGravity(const Vector3& g) {
  settings_.gravity = g;
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies) {
    if (!b->inWorld || !b->rb->useGravity_) continue;
    b->body->setGravity(ToBt(g));
    b->body->activate(true);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  auto set = [&](int x, int y) {
    if (ignore)
      impl_->ignore[x] |= 1u << y;
    else
      impl_->ignore[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  impl_->refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return a >= 0 && a <= 31 && b >= 0 && b <= 31 && impl_->Ignores(a, b);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool hitTriggers) {
  Impl& m = *impl_;
  m.Sync();
  const Vector3 dir = ray.direction.Normalized();
  if (dir == Vector3::Zero() || !(maxDistance > 0)) return false;
  const float length = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);

  struct Callback final : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Impl::Info info = Impl::InfoOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (info.trigger && !triggers) return false;
      return ((mask >> (info.layer & 31)) & 1u) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    uint32_t mask = 0;
    bool triggers = true;
    int child = -1;
  };
  Callback cb(from, to);
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  m.world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  ColliderRecord* rec = Impl::Resolve(cb.m_collisionObject, cb.child);
  if (!rec) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
  hit.distance = cb.m_closestHitFraction * length;
  hit.collider = rec->collider;
  hit.rigidbody = rec->body ? rec->body->rb : nullptr;
  return true;
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.record_) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->rb = &body;
  rec->seq = impl_->nextSeq++;
  body.record_ = rec.get();
  body.settingsDirty_ = true;
  impl_->bodies.push_back(std::move(rec));
  impl_->attachDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  Impl& m = *impl_;
  BodyRecord* rec = body.record_;
  if (!rec) return;
  m.TakeBodyOut(*rec);
  for (auto& c : m.colliders) {
    if (c->body != rec) continue;
    c->body = nullptr;
    c->dirty = true;
  }
  for (Pair& p : m.prev) {
    if (p.bodyA == &body) p.bodyA = nullptr;
    if (p.bodyB == &body) p.bodyB = nullptr;
  }
  for (auto& j : m.joints)
    if (j->joint->ConnectedBody() == &body || &j->joint->GetGameObject() == &body.GetGameObject()) m.DropConstraint(*j);
  std::erase_if(m.bodies, [rec](const std::unique_ptr<BodyRecord>& b) { return b.get() == rec; });
  body.record_ = nullptr;
  body.sleeping_ = false;
  m.attachDirty = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &collider;
  rec->seq = impl_->nextSeq++;
  collider.record_ = rec.get();
  impl_->colliders.push_back(std::move(rec));
  impl_->attachDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  Impl& m = *impl_;
  ColliderRecord* rec = collider.record_;
  if (!rec) return;
  m.QueueExits(collider);
  m.RemoveOwnObject(*rec);
  if (rec->body) m.TakeBodyOut(*rec->body);
  std::erase_if(m.colliders, [rec](const std::unique_ptr<ColliderRecord>& c) { return c.get() == rec; });
  collider.record_ = nullptr;
}

void PhysicsWorld::MarkColliderDirty(Collider& collider) {
  if (collider.record_) collider.record_->dirty = true;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
  if (impl_->attachDirty) return impl_->FindBody(collider);
  return collider.record_ && collider.record_->body ? collider.record_->body->rb : nullptr;
}

void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint.record_) return;
  auto rec = std::make_unique<JointRecord>();
  rec->joint = &joint;
  joint.record_ = rec.get();
  impl_->joints.push_back(std::move(rec));
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  Impl& m = *impl_;
  JointRecord* rec = joint.record_;
  if (!rec) return;
  m.DropConstraint(*rec);
  std::erase_if(m.joints, [rec](const std::unique_ptr<JointRecord>& j) { return j.get() == rec; });
  joint.record_ = nullptr;
}

void PhysicsWorld::MarkJointDirty(Joint& joint) {
  if (joint.record_) joint.record_->dirty = true;
}

}  // namespace engine
