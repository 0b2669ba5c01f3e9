// Resting pairs: objects whose pose is the one their pairs last saw keep those pairs' contacts.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

bool SamePose(const btTransform& a, const btTransform& b) {
  const btMatrix3x3& x = a.getBasis();
  const btMatrix3x3& y = b.getBasis();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (x[r][c] != y[r][c]) return false;
  for (int i = 0; i < 3; ++i)
    if (a.getOrigin()[i] != b.getOrigin()[i]) return false;
  return true;
}

void Mark(btCollisionObject& o, btTransform& seen) {
  const btTransform& now = o.getWorldTransform();
  o.setUserIndex2(SamePose(now, seen) ? kStill : kMoved);
  seen = now;
}

}  // namespace

// The poses a step's narrowphase meets are those the step starts with: Bullet moves nothing
// between here and its pair tests.
void PhysicsWorld::Impl::MarkStill() {
  for (auto& b : bodies)
    if (b->inWorld) Mark(*b->body, b->seen);
  for (auto& c : colliders)
    if (c->inWorld) Mark(*c->object, c->seen);
}

namespace detail {

// A pair meets its algorithm on its first test, so one that has it was tested with both
// objects where they are now.
void KeepRestingPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (pair.m_algorithm && a->getUserIndex2() == kStill && b->getUserIndex2() == kStill) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace detail
}  // namespace engine
