// Energy-based sleep: bodies settle together with what they touch, and wake when touched or moved.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace detail;

namespace {

// Kinetic energy per unit mass: ½v² + ½ωᵀIω/m.
float EnergyPerMass(const btRigidBody& body) {
  const btVector3 v = body.getLinearVelocity();
  const btVector3 w = body.getWorldTransform().getBasis().transpose() * body.getAngularVelocity();
  const btVector3 inv = body.getInvInertiaDiagLocal();
  float rot = 0;
  for (int i = 0; i < 3; ++i)
    if (inv[i] > 0) rot += w[i] * w[i] / inv[i];
  return 0.5f * v.length2() + 0.5f * rot * body.getInvMass();
}

}  // namespace

void PhysicsWorld::Impl::Wake(BodyRecord* b) {
  if (!b || b->kinematic || !b->inWorld || b->body->getActivationState() != ISLAND_SLEEPING) return;
  b->body->activate(true);
  b->rb->sleeping_ = false;
  b->lowEnergyTime = 0;
  PlaceTriggers(*b);
}

// What is jointed to or resting on a moved body must not sleep on in mid-air.
void PhysicsWorld::Impl::WakeNeighbours(const BodyRecord& b) {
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

void PhysicsWorld::Impl::PutToSleep(BodyRecord& b) {
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->clearForces();
  b.body->forceActivationState(ISLAND_SLEEPING);
  b.lowEnergyTime = 0;
  b.rb->velocity_ = b.rb->angularVelocity_ = Vector3::Zero();
  b.rb->sleeping_ = true;
  PlaceTriggers(b);
}

// A body sleeps once its energy stayed under its threshold for the delay, and only with
// every body it touches (its island), so a settled pile sleeps together.
void PhysicsWorld::Impl::UpdateSleep(float dt) {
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

}  // namespace engine
