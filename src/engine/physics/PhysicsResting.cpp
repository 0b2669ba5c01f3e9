// Resting pairs: objects whose pose is the one their pairs last saw keep those pairs' contacts.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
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
// search a solid pair needs. Its manifold then holds one point of this step, or none.
bool Overlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  return !btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), r) ||
         r.distance <= a.getMargin() + b.getMargin();
}

// The manifold's one point when its objects touch; `child` is the compound part on body 0.
void Record(btPersistentManifold& m, bool touching, const btTransform& t0, const btTransform& t1, int child) {
  m.clearManifold();
  if (!touching) return;
  btManifoldPoint pt(t0.invXform(t0.getOrigin()), t1.invXform(t1.getOrigin()), btVector3(0, 1, 0), 0);
  pt.m_positionWorldOnA = t0.getOrigin();
  pt.m_positionWorldOnB = t1.getOrigin();
  pt.m_index0 = child;
  m.addManifoldPoint(pt);
}

btPersistentManifold* OnlyManifold(const btCollisionAlgorithm& algorithm) {
  thread_local btManifoldArray manifolds;
  manifolds.resize(0);
  const_cast<btCollisionAlgorithm&>(algorithm).getAllContactManifolds(manifolds);
  return manifolds.size() == 1 ? manifolds[0] : nullptr;
}

// A compound body against a convex trigger: each part that has met the trigger's box so far
// keeps its own manifold; a part newly near it leaves the pair to the full test.
bool TestCompoundTrigger(btBroadphasePair& pair, const btCollisionObject& body, const btCollisionObject& other) {
  const auto& compound = *static_cast<const btCompoundShape*>(body.getCollisionShape());
  const auto& convex = *static_cast<const btConvexShape*>(other.getCollisionShape());
  const auto& algorithm = *static_cast<const btCompoundCollisionAlgorithm*>(pair.m_algorithm);
  const btTransform& tb = body.getWorldTransform();
  const btTransform& to = other.getWorldTransform();
  btVector3 otherMin, otherMax;
  convex.getAabb(to, otherMin, otherMax);
  const int n = compound.getNumChildShapes();
  for (int i = 0; i < n; ++i) {
    const btCollisionShape* part = compound.getChildShape(i);
    if (!part->isConvex()) return false;
    if (algorithm.getChildAlgorithm(i)) {
      if (!OnlyManifold(*algorithm.getChildAlgorithm(i))) return false;
      continue;
    }
    btVector3 partMin, partMax;
    part->getAabb(tb * compound.getChildTransform(i), partMin, partMax);
    if (TestAabbAgainstAabb2(partMin, partMax, otherMin, otherMax)) return false;
  }
  for (int i = 0; i < n; ++i) {
    const btCollisionAlgorithm* child = algorithm.getChildAlgorithm(i);
    if (!child) continue;
    btPersistentManifold& m = *OnlyManifold(*child);
    const btTransform tp = tb * compound.getChildTransform(i);
    const bool touching = Overlap(*static_cast<const btConvexShape*>(compound.getChildShape(i)), tp, convex, to);
    if (m.getBody0() == &body)
      Record(m, touching, tp, to, i);
    else
      Record(m, touching, to, tp, -1);
  }
  return true;
}

bool TestTriggerPair(btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b) {
  if (!pair.m_algorithm || (a.hasContactResponse() && b.hasContactResponse())) return false;
  const btCollisionShape* sa = a.getCollisionShape();
  const btCollisionShape* sb = b.getCollisionShape();
  if (sa->isCompound() && sb->isConvex()) return TestCompoundTrigger(pair, a, b);
  if (sb->isCompound() && sa->isConvex()) return TestCompoundTrigger(pair, b, a);
  if (!sa->isConvex() || !sb->isConvex()) return false;
  btPersistentManifold* m = OnlyManifold(*pair.m_algorithm);
  if (!m) return false;
  const bool touching = Overlap(*static_cast<const btConvexShape*>(sa), a.getWorldTransform(),
                                *static_cast<const btConvexShape*>(sb), b.getWorldTransform());
  if (m->getBody0() == &a)
    Record(*m, touching, a.getWorldTransform(), b.getWorldTransform(), -1);
  else
    Record(*m, touching, b.getWorldTransform(), a.getWorldTransform(), -1);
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
