// Resting pairs: objects whose pose is the one their pairs last saw keep those pairs' contacts.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cstring>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

// Bit for bit, padding included: a pose copied unchanged compares equal, any write that
// changes it does not (a false "moved" only costs a test).
bool SamePose(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }

void Mark(btCollisionObject& o, btTransform& seen) {
  const btTransform& now = o.getWorldTransform();
  o.setUserIndex2(SamePose(now, seen) ? kStill : kMoved);
  seen = now;
}

}  // namespace

// The poses a step's narrowphase meets are those the step starts with: Bullet moves nothing
// between here and its pair tests.
// Static colliders move only when placed, so only those placed since the last narrowphase
// (and those placed before it, now still again) are looked at.
void PhysicsWorld::Impl::MarkStill() {
  for (ColliderRecord* c : settled)
    if (c->object) c->object->setUserIndex2(kStill);
  settled.swap(placed);
  placed.clear();
  for (ColliderRecord* c : settled)
    if (c->object) c->object->setUserIndex2(kMoved);
  // Bodies and the trigger objects that follow them, last: a collider once static may now be one.
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    Mark(*b->body, b->seen);
    for (ColliderRecord* t : b->triggers)
      if (t->inWorld) Mark(*t->object, t->seen);
  }
}

void PhysicsWorld::Impl::MarkPlaced(ColliderRecord& c) {
  c.object->setUserIndex2(kMoved);
  if (std::find(placed.begin(), placed.end(), &c) == placed.end()) placed.push_back(&c);
}

void PhysicsWorld::Impl::ForgetPlaced(const ColliderRecord& c) {
  std::erase(placed, &c);
  std::erase(settled, &c);
}

namespace {

// A trigger pair only asks whether its shapes overlap: GJK answers that without the depth
// search a solid pair needs. Its manifold holds one point of this step, or none.
bool TestTriggerPair(btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b) {
  if (!pair.m_algorithm || (a.hasContactResponse() && b.hasContactResponse())) return false;
  const btCollisionShape* sa = a.getCollisionShape();
  const btCollisionShape* sb = b.getCollisionShape();
  if (!sa->isConvex() || !sb->isConvex()) return false;
  thread_local btManifoldArray manifolds;
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  if (manifolds.size() != 1) return false;
  btPersistentManifold& m = *manifolds[0];
  const auto* ca = static_cast<const btConvexShape*>(sa);
  const auto* cb = static_cast<const btConvexShape*>(sb);
  const btTransform& ta = a.getWorldTransform();
  const btTransform& tb = b.getWorldTransform();
  btGjkEpaSolver2::sResults r;
  const bool apart = btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), r) &&
                     r.distance > ca->getMargin() + cb->getMargin();
  m.clearManifold();
  if (apart) return true;
  const btVector3 onA = ta.getOrigin(), onB = tb.getOrigin();
  btManifoldPoint pt(ta.invXform(onA), tb.invXform(onB), btVector3(0, 1, 0), 0);
  pt.m_positionWorldOnA = onA;
  pt.m_positionWorldOnB = onB;
  const bool swapped = m.getBody0() != &a;
  if (swapped) {
    pt.m_localPointA = tb.invXform(onB);
    pt.m_localPointB = ta.invXform(onA);
    pt.m_positionWorldOnA = onB;
    pt.m_positionWorldOnB = onA;
  }
  m.addManifoldPoint(pt);
  return true;
}

}  // namespace

namespace detail {

// A pair meets its algorithm on its first test, so one that has it was tested with both
// objects where they are now.
void KeepRestingPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (pair.m_algorithm && a->getUserIndex2() == kStill && b->getUserIndex2() == kStill) return;
  if (dispatcher.needsCollision(a, b) && TestTriggerPair(pair, *a, *b)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace detail
}  // namespace engine
