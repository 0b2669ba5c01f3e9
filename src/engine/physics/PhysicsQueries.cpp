// Ray casts against the colliders, with layer masks and an optional pass over triggers.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

// Keeps the ray's end finite: an infinite maxDistance times a zero direction component would be
// NaN.
constexpr float kMaxRayLength = 1e5f;

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool hitTriggers) {
  Impl& m = *impl_;
  m.Sync();
  const Vector3 dir = ray.direction.Normalized();
  // Written as a negated comparison so that a NaN distance is refused along with zero and negative
  // ones.
  if (dir == Vector3::Zero() || !(maxDistance > 0)) return false;
  const float length = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);

  struct Callback final : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
    // Replaces Bullet's own group and mask test. Layer 3 passes when bit 3 of the mask is set, as
    // in mask 8; the & 31 keeps the shift within the 32 bits.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Impl::Info info = Impl::InfoOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
      if (info.trigger && !triggers) return false;
      return ((mask >> (info.layer & 31)) & 1u) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      // Bullet reports a hit only when it is nearer than the last, so the final value belongs to
      // the closest one. For a compound it is the child index that Resolve needs.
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
  // The fraction runs along the clamped ray: 0.25 of a length of 40 is 10.
  hit.distance = cb.m_closestHitFraction * length;
  hit.collider = rec->collider;
  hit.rigidbody = rec->body ? rec->body->rb : nullptr;
  return true;
}

}  // namespace engine
