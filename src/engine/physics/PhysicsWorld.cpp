// PhysicsWorld's entry points: construction, the order of a step, gravity, layers and registration.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"

namespace engine {

using namespace detail;

namespace {

btDefaultCollisionConstructionInfo Pools(const PhysicsSettings& s) {
  btDefaultCollisionConstructionInfo info;
  // The floor of 16 also covers a zero or negative capacity.
  info.m_defaultMaxPersistentManifoldPoolSize = std::max(16, s.contactPairCapacity);
  info.m_defaultMaxCollisionAlgorithmPoolSize = std::max(16, s.contactPairCapacity);
  return info;
}

// A record from the spares, as new but with the room its lists had, else a new one.
template <class Record>
std::unique_ptr<Record> Reused(std::vector<std::unique_ptr<Record>>& spares) {
  if (spares.empty()) return std::make_unique<Record>();
  std::unique_ptr<Record> rec = std::move(spares.back());
  spares.pop_back();
  return rec;
}

// Moves the record out of the live list into the spares, emptied.
template <class Record>
void Retire(std::vector<std::unique_ptr<Record>>& live, std::vector<std::unique_ptr<Record>>& spares, Record* rec) {
  auto it = std::find_if(live.begin(), live.end(), [rec](const std::unique_ptr<Record>& r) { return r.get() == rec; });
  if (it == live.end()) return;
  // Ownership moves out before the erase, which would otherwise destroy the record.
  std::unique_ptr<Record> kept = std::move(*it);
  live.erase(it);
  // Emptied on the way in, since Reused hands spares out without clearing them.
  kept->Empty();
  spares.push_back(std::move(kept));
}

// Grows a list's room by doubling, so a count creeping up one by one does not reallocate each time.
template <class T>
void Room(std::vector<T>& list, size_t n) {
  // Growing one by one from nothing reserves 64 at the first entry and 128 at the 65th.
  if (list.capacity() < n) list.reserve(std::max({n, 2 * list.capacity(), size_t{64}}));
}

}  // namespace

PhysicsWorld::Impl::Impl(const PhysicsSettings& s)
    : config(Pools(s)), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config), filter(this) {
  dispatcher.setNearCallback(KeepRestingPairs);
  world.setGravity(ToBt(s.gravity));
  world.getSolverInfo().m_numIterations = std::max(1, s.solverIterations);
  // Stop iterating once a pass changes velocities by next to nothing (a resting pile).
  world.getSolverInfo().m_leastSquaresResidualThreshold = 1e-4f;
  // Inactive objects keep their old boxes, so code that moves one must call updateSingleAabb
  // itself, as Teleport and PlaceTriggers do.
  world.setForceUpdateAllAabbs(false);
  // The contact lists of a step keep their room: a crowd up to the pools' size never grows them.
  const size_t pairs = static_cast<size_t>(std::max(16, s.contactPairCapacity));
  gathered.reserve(2 * pairs);
  contacts.reserve(2 * pairs);
  runs.reserve(pairs);
  prev.reserve(pairs);
  cur.reserve(pairs);
  events.reserve(pairs);
  scratch.reserve(64);
  previousSolids.reserve(4);
  placed.reserve(64);
  settled.reserve(64);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
  // The record lists are declared after world and are destroyed before it, so everything is taken
  // out here while it still exists. Constraints go first because they refer to the bodies. The
  // components may live on, so their pointers back are cleared.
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
  // Counted first, so UpdateSleep stamps settling bodies with the number of this step.
  ++m.stepCount;
  // Sync comes before ApplyPending so that forces and velocities land on bodies already rebuilt or
  // moved.
  m.Sync();
  m.ApplyPending();
  // Must follow whatever moves objects before the step and precede the narrowphase, which uses the
  // marks to skip resting pairs.
  m.MarkStill();
  // With zero substeps Bullet advances once by exactly dt, with no accumulated remainder and no
  // interpolated poses.
  m.world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
  m.UpdateSleep(static_cast<float>(dt));
  // Poses are written before Deliver, so callbacks see where this step left the bodies.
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
    // A sleeping body would otherwise hang on in a balance that held only under the old gravity.
    b->body->activate(true);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  // Both directions are stored, so the filter gets the same answer whichever object comes first.
  // Ignoring 3 and 5 sets bit 5 in ignore[3] and bit 3 in ignore[5].
  auto set = [&](int x, int y) {
    if (ignore)
      impl_->ignore[x] |= 1u << y;
    else
      impl_->ignore[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Only flagged here; the next Sync re-adds the objects once, however many layer pairs changed by
  // then.
  impl_->refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // The range test must come first, because Ignores wraps its arguments: layer 32 would read as
  // layer 0.
  return a >= 0 && a <= 31 && b >= 0 && b <= 31 && impl_->Ignores(a, b);
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }

void PhysicsWorld::AddBody(Rigidbody& body) {
  // Adding a registered body again does nothing.
  if (body.record_) return;
  auto rec = Reused(impl_->spareBodies);
  rec->rb = &body;
  rec->seq = impl_->nextSeq++;
  rec->solids.reserve(4);
  // The record is held by pointer, so this address stays valid when the list grows.
  body.record_ = rec.get();
  // Makes the next Sync build the body from its settings.
  body.settingsDirty_ = true;
  impl_->bodies.push_back(std::move(rec));
  Room(impl_->order, impl_->bodies.size());
  // UpdateSleep needs an entry for each collision object. Counting bodies and colliders together
  // makes the room here, ahead of the step.
  Room(impl_->islandBusy, impl_->bodies.size() + impl_->colliders.size());
  impl_->attachDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  Impl& m = *impl_;
  BodyRecord* rec = body.record_;
  if (!rec) return;
  m.TakeBodyOut(*rec);
  // The colliders outlive the body. Detached and dirty, they are set up again by the next Sync, as
  // static ones unless Reattach finds them another body.
  for (auto& c : m.colliders) {
    if (c->body != rec) continue;
    c->body = nullptr;
    c->dirty = true;
  }
  // The pairs of the last step stay listed, but WakeNeighbours follows their body pointers, which
  // must not outlast the body.
  for (Pair& p : m.prev) {
    if (p.bodyA == &body) p.bodyA = nullptr;
    if (p.bodyB == &body) p.bodyB = nullptr;
  }
  // Covers joints that connect to this body and joints sitting on its own object.
  for (auto& j : m.joints)
    if (j->joint->ConnectedBody() == &body || &j->joint->GetGameObject() == &body.GetGameObject()) m.DropConstraint(*j);
  // Retired after the loops above, which still compare against the record.
  Retire(m.bodies, m.spareBodies, rec);
  body.record_ = nullptr;
  body.sleeping_ = false;
  m.attachDirty = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.record_) return;
  auto rec = Reused(impl_->spareColliders);
  rec->collider = &collider;
  rec->seq = impl_->nextSeq++;
  collider.record_ = rec.get();
  impl_->colliders.push_back(std::move(rec));
  Room(impl_->islandBusy, impl_->bodies.size() + impl_->colliders.size());
  impl_->attachDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  Impl& m = *impl_;
  ColliderRecord* rec = collider.record_;
  if (!rec) return;
  // Exits are queued while the collider is still registered, and are delivered in the next step.
  m.QueueExits(collider);
  m.RemoveOwnObject(*rec);
  m.ForgetPlaced(*rec);
  // The body's lists point at collider records, so it is taken out before this one is emptied and
  // pooled.
  if (rec->body) m.TakeBodyOut(*rec->body);
  Retire(m.colliders, m.spareColliders, rec);
  collider.record_ = nullptr;
}

void PhysicsWorld::MarkColliderDirty(Collider& collider) {
  if (collider.record_) collider.record_->dirty = true;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
  // While attachments are out of date the recorded body may be the wrong one, so it is searched
  // for without changing any record.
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
  // The constraint has to leave the world before the erase destroys its record.
  m.DropConstraint(*rec);
  std::erase_if(m.joints, [rec](const std::unique_ptr<JointRecord>& j) { return j.get() == rec; });
  joint.record_ = nullptr;
}

void PhysicsWorld::MarkJointDirty(Joint& joint) {
  if (joint.record_) joint.record_->dirty = true;
}

}  // namespace engine
