#pragma once
// A sphere collider of the given radius (object-local units, scaled by the largest axis).
#include "engine/physics/Collider.h"

namespace engine {

struct SphereColliderDef {
  Vector3 center;
  float radius = 0.5f;
  bool isTrigger = false;
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(const SphereColliderDef& def = {})
      : Collider(ColliderKind::Sphere, def.center, def.isTrigger), radius_(def.radius) {}
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_;
};

}  // namespace engine
