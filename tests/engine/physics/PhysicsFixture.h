/*
 * Gives physics tests a world they can fill in a line or two, and a component that turns physics
 * callbacks into text lines to be compared in order. Box adds only a collider, so what it makes
 * stays static until Body puts a Rigidbody on it or on a parent. A recorder writes through a
 * pointer to a list such as the fixture's log, so several recorders can share one list and the
 * order between them shows.
 */
#pragma once
// A world with physics and helpers to place bodies, floors and triggers; Steps(n) runs n
// frames of exactly one fixed step each.
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/object/GameObject.h"

namespace test {

// Writes one line per callback it receives: "<kind> <own collider object> <other object>".
struct ContactRecorder : engine::Component {
  explicit ContactRecorder(std::vector<std::string>* out) : log(out) {}
  std::vector<std::string>* log;
  std::vector<engine::ContactPoint> lastContacts;
  // Off by default, so a log holds just enters and exits and can be compared whole however many
  // steps the overlap lasts.
  bool withStay = false;

  // A null collider or one that belongs to no object gives "?" instead of being dereferenced.
  static std::string Name(const engine::Collider* c) { return c && c->HasObject() ? c->GetGameObject().name : "?"; }
  void Add(const std::string& kind, const std::string& own, const std::string& other) {
    // The part after "@" is the object that heard the callback, which tells recorders on a shared
    // log apart.
    log->push_back(kind + " " + own + " " + other + " @" + GetGameObject().name);
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    lastContacts.assign(c.contacts.begin(), c.contacts.end());
    // The first contact names which of this object's colliders was hit, as a compound body may
    // have several; with no contacts it is "?".
    Add("CollisionEnter", c.contacts.empty() ? "?" : Name(c.contacts[0].thisCollider), Name(c.collider));
  }
  void OnCollisionStay(const engine::Collision& c) override {
    if (withStay) Add("CollisionStay", c.contacts.empty() ? "?" : Name(c.contacts[0].thisCollider), Name(c.collider));
  }
  void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", "-", Name(c.collider)); }
  void OnTriggerEnter(engine::Collider& other) override { Add("TriggerEnter", "-", Name(&other)); }
  void OnTriggerStay(engine::Collider& other) override {
    if (withStay) Add("TriggerStay", "-", Name(&other));
  }
  void OnTriggerExit(engine::Collider& other) override { Add("TriggerExit", "-", Name(&other)); }
};

class PhysicsTest : public WorldTest {
 protected:
  PhysicsTest() : physics(&engine::PhysicsWorld::Of(world)) {}

  void Steps(int n) { Frames(n, 0.02); }

  engine::GameObject* Box(const std::string& name, engine::Vector3 pos, engine::Vector3 size = {1, 1, 1},
                          engine::Transform* parent = nullptr, bool trigger = false) {
    engine::GameObject* g = world.CreateGameObject(name, parent);
    if (parent)
      g->GetTransform().SetLocalPosition(pos);  // children are placed in their parent's space
    else
      g->GetTransform().SetPosition(pos);
    g->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = size, .isTrigger = trigger});
    return g;
  }
  engine::Rigidbody* Body(engine::GameObject* g, const engine::RigidbodyDef& def = {}) {
    return g->AddComponent<engine::Rigidbody>(def);
  }
  // A static floor whose top face is at y = 0.
  engine::GameObject* Floor(float width = 40) { return Box("Floor", {0, -0.5f, 0}, {width, 1, width}); }

  engine::PhysicsWorld* physics;
  std::vector<std::string> log;
};

}  // namespace test
