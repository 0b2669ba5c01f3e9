#pragma once
// Private to the physics sources: PhysicsWorld::Impl on Bullet, its dynamics world and the conversions.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/object/Transform.h"

namespace engine {

class MeshCollider;

namespace detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

inline bool Near(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < 1e-10f; }
inline bool Near(const Quaternion& a, const Quaternion& b) {
  return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-7f;
}

// World pose of a collider's shape: its object's pose moved by the collider's centre.
inline void ColliderWorldPose(const Collider& c, Vector3& pos, Quaternion& rot) {
  const Transform& t = c.GetTransform();
  pos = t.TransformPoint(c.Center());
  rot = t.Rotation();
}

// Makes Bullet's heap the recycling one of PhysicsMemory.cpp, once, before any Bullet object.
struct BulletMemory {
  BulletMemory();
};

// What an object's second user index says of its pose before a step's narrowphase.
enum Stillness : int { kMoved = 0, kStill = 1 };

// Narrowphase that keeps the result of a pair whose two objects did not move since it last
// ran: a resting weapon, sleeping bodies and triggers that stay put skip their convex test.
void KeepRestingPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// Bodies that never integrate their angular velocity past their maximum.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void integrateTransforms(btScalar timeStep) override;
};

}  // namespace detail

struct PhysicsWorld::Impl {
  using BodyRecord = detail::BodyRecord;
  using ColliderRecord = detail::ColliderRecord;
  using JointRecord = detail::JointRecord;
  using Pair = detail::Pair;
  using EventKind = detail::EventKind;
  using Event = detail::Event;
  using PendingExit = detail::PendingExit;
  using RawContact = detail::RawContact;
  using DynamicsWorld = detail::DynamicsWorld;

  explicit Impl(const PhysicsSettings& s);
  ~Impl();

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

  btTransform ObjectPose(const Transform& t) const { return detail::Pose(t.Position(), t.Rotation()); }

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

  // Shapes (PhysicsShapes.cpp).
  void BuildShape(ColliderRecord& rec, bool onBody);
  void BuildMesh(ColliderRecord& rec, MeshCollider& m, const Vector3& s, bool onBody);

  // Bodies and static colliders (PhysicsBodies.cpp).
  void RemoveOwnObject(ColliderRecord& c);
  void TakeBodyOut(BodyRecord& b, bool keepCompound = false, bool stayInWorld = false);
  void Refilter(BodyRecord& b, int group);
  Rigidbody* FindBody(const Collider& c) const;
  void Reattach();
  void PlaceStatic(ColliderRecord& c);
  void AddStatic(ColliderRecord& c);
  void Rebuild(BodyRecord& b);
  void ApplySettings(BodyRecord& b);

  // Joints (PhysicsJoints.cpp).
  void DropConstraint(JointRecord& j);
  void BuildJoint(JointRecord& j);

  // The step (PhysicsStep.cpp).
  void Sync();
  void ApplyPending();
  void WriteBack();
  void PlaceTriggers(BodyRecord& b);
  void MarkSeen(BodyRecord& b);
  void Teleport(BodyRecord& b);

  // Sleep (PhysicsSleep.cpp).
  void Wake(BodyRecord* b);
  void WakeNeighbours(const BodyRecord& b);
  void PutToSleep(BodyRecord& b);
  void UpdateSleep(float dt);

  // Which objects did not move since the last narrowphase (PhysicsResting.cpp).
  void MarkStill();
  void MarkPlaced(ColliderRecord& c);
  void ForgetPlaced(const ColliderRecord& c);

  // Contacts and triggers (PhysicsContacts.cpp).
  void Gather();
  void Enter(const Pair& p);
  void DeliverSide(EventKind kind, const Pair& p, bool sideA, uint32_t first, uint32_t count);
  void Deliver();
  void QueueExits(const Collider& c);

  detail::BulletMemory memory;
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
  // Records of removed bodies and colliders, handed out again so showing a pooled object
  // allocates nothing (PhysicsWorld.cpp).
  std::vector<std::unique_ptr<BodyRecord>> spareBodies;
  std::vector<std::unique_ptr<ColliderRecord>> spareColliders;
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
  std::vector<ColliderRecord*> previousSolids;
  std::vector<ColliderRecord*> placed, settled;  // static colliders placed since, and before, the last narrowphase
};

}  // namespace engine
