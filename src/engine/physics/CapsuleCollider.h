/*
 * Holds the values that describe a capsule and hands centre and trigger flag to the Collider base.
 * The setters report changes through ShapeChanged, so a registered collider is marked dirty.
 */
#pragma once
// A capsule collider: total height (caps included) along one local axis, and a radius.
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

struct CapsuleColliderDef {
  Vector3 center;
  float radius = 0.5f;
  // Tip to tip: with radius 0.5 the caps take up 1 of the 2 units, leaving a straight section of
  // 1.
  float height = 2;
  CapsuleDirection direction = CapsuleDirection::Y;
  bool isTrigger = false;
};

class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(const CapsuleColliderDef& def = {})
      : Collider(ColliderKind::Capsule, def.center, def.isTrigger),
        radius_(def.radius),
        height_(def.height),
        direction_(def.direction) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  CapsuleDirection Direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);

 private:
  float radius_;
  float height_;
  CapsuleDirection direction_;
};

}  // namespace engine
