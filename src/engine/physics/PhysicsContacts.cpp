// Contacts and trigger overlaps: gathered into pairs, turned into enter/stay/exit events, delivered.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/object/GameObject.h"

namespace engine {

using namespace detail;

namespace {

constexpr float kContactOffset = 0.01f;  // solid pairs closer than this touch

uint64_t PairKey(const ColliderRecord& a, const ColliderRecord& b) {
  return (static_cast<uint64_t>(a.seq) << 32) | b.seq;
}

void Send(GameObject& object, EventKind kind, bool trigger, Collider& other, const Collision& collision) {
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

}  // namespace

void PhysicsWorld::Impl::Gather() {
  gathered.clear();
  runs.clear();
  uint32_t seq = 0;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet leaves a pair of sleeping or static objects untested: it touches as it did.
    const bool resting = !m->getBody0()->isActive() && !m->getBody1()->isActive();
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
        gathered.push_back({PairKey(*ra, *rb), seq++, ra, rb, on0, on1, normal, pt.getDistance(), resting});
      else
        gathered.push_back({PairKey(*rb, *ra), seq++, rb, ra, on1, on0, -normal, pt.getDistance(), resting});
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
      cur.back().resting = cur.back().resting && c.resting;
      continue;
    }
    cur.push_back({c.key, c.a->collider, c.b->collider, c.a->body ? c.a->body->rb : nullptr,
                   c.b->body ? c.b->body->rb : nullptr, c.a->trigger || c.b->trigger, i, 1, c.resting});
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
        // Sleeping things hear no stay; they still hear the exit when they part.
        if (!cur[j].resting) events.push_back({EventKind::Stay, cur[j]});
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
void PhysicsWorld::Impl::Enter(const Pair& p) {
  if (p.trigger) return;
  for (Rigidbody* rb : {p.bodyA, p.bodyB})
    if (rb && rb->record_ && rb->record_->settledStep != stepCount) Wake(rb->record_);
}

void PhysicsWorld::Impl::DeliverSide(EventKind kind, const Pair& p, bool sideA, uint32_t first, uint32_t count) {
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

void PhysicsWorld::Impl::Deliver() {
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

void PhysicsWorld::Impl::QueueExits(const Collider& c) {
  std::erase_if(prev, [&](const Pair& p) {
    if (p.a != &c && p.b != &c) return false;
    pendingExits.push_back({p.a, p.b, p.bodyA, p.bodyB, p.trigger});
    return true;
  });
}

}  // namespace engine
