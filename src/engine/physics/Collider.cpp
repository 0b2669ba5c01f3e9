/*
 * Ties a collider component to its physics world. Awake looks the world up, OnEnable registers the
 * collider there, and OnDisable or the destructor takes it out. Setters in between only mark the
 * registered collider dirty.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/object/GameObject.h"

namespace engine {

Collider::Collider(ColliderKind kind, Vector3 center, bool isTrigger)
    : kind_(kind), center_(center), isTrigger_(isTrigger) {}

Collider::~Collider() {
  // A collider that was never enabled has no record, so there is nothing to remove.
  if (physics_ && record_) physics_->RemoveCollider(*this);
}

Collider& Collider::Empty() {
  // Never freed: handlers may hold it until the process ends.
  static Collider* empty = new Collider(ColliderKind::None, {}, false);
  return *empty;
}

// HasObject comes first because the placeholder has no object to ask for a tag.
bool Collider::CompareTag(std::string_view tag) const { return HasObject() && GetGameObject().CompareTag(tag); }

void Collider::Awake() {
  physics_ = &PhysicsWorld::Of(GetWorld());
}

void Collider::OnEnable() {
  if (physics_) physics_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (physics_ && record_) physics_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Without a record the new value simply waits in its field.
  if (physics_ && record_) physics_->MarkColliderDirty(*this);
}

// Null also while the collider is unregistered, not just when it is static.
Rigidbody* Collider::AttachedRigidbody() const { return physics_ && record_ ? physics_->BodyOf(*this) : nullptr; }

}  // namespace engine
