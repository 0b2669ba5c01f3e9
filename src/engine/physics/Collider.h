#pragma once
// Base of the collider components: a shape on a scene object that joins the rigid body on
// itself or its nearest ancestor (as one part of that body), or stands still as level
// geometry when there is none. A trigger collider reports overlaps instead of colliding.
// Every setting can change at run time; the physics world applies it before the next step.
// Collider::Empty() is the placeholder that belongs to no object (HasObject() is false).
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
}

enum class ColliderKind { None, Box, Sphere, Capsule, Mesh };

class Collider : public Component {
 public:
  ~Collider() override;

  // The placeholder collider of no object, alive for the whole run.
  static Collider& Empty();
  bool HasObject() const { return this != &Empty(); }
  // False for the placeholder.
  bool CompareTag(std::string_view tag) const;

  ColliderKind Kind() const { return kind_; }
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape in the object's local space.
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);
  // The body this collider is part of, or null for a static collider.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider(ColliderKind kind, Vector3 center, bool isTrigger);
  // Derived classes call this when their shape's size changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  void Awake() override;

  PhysicsWorld* physics_ = nullptr;
  detail::ColliderRecord* record_ = nullptr;
  ColliderKind kind_;
  Vector3 center_;
  bool isTrigger_;
};

}  // namespace engine
