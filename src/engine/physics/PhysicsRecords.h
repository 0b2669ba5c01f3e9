#pragma once
// Private to the physics sources: what the simulation keeps per collider, body, joint and touching pair.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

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
  btTransform seen = btTransform::getIdentity();   // its own object's pose at the last narrowphase
  float volume = 1;

  // As new, keeping the room of its mesh lists (a retired record waiting to be reused).
  void Empty() {
    std::vector<btScalar> vertices = std::move(meshVertices);
    std::vector<int> indices = std::move(meshIndices);
    *this = ColliderRecord{};
    vertices.clear();
    indices.clear();
    meshVertices = std::move(vertices);
    meshIndices = std::move(indices);
  }
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  uint32_t seq = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;  // compound child index -> collider
  std::vector<ColliderRecord*> triggers;
  btTransform com = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
  btTransform seen = btTransform::getIdentity();  // the body's pose at the last narrowphase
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

  // As new, keeping the room of its part lists.
  void Empty() {
    std::vector<ColliderRecord*> keptSolids = std::move(solids);
    std::vector<ColliderRecord*> keptTriggers = std::move(triggers);
    *this = BodyRecord{};
    keptSolids.clear();
    keptTriggers.clear();
    solids = std::move(keptSolids);
    triggers = std::move(keptTriggers);
  }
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


struct RawContact {
  uint64_t key;
  uint32_t order;
  ColliderRecord* a;  // the collider registered first
  ColliderRecord* b;
  Vector3 onA;     // the contact on a's surface
  Vector3 onB;     // and on b's
  Vector3 normal;  // towards a
  float separation;
  bool resting;    // between two objects that sleep or never move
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
  bool resting = false;  // every manifold of it lies between objects that sleep or never move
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

}  // namespace detail
}  // namespace engine
