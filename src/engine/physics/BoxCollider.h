#pragma once
// A box collider: a box of the given size (object-local units) around its centre.
#include "engine/physics/Collider.h"

namespace engine {

struct BoxColliderDef {
  Vector3 center;
  Vector3 size{1, 1, 1};
  bool isTrigger = false;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(const BoxColliderDef& def = {}) : Collider(ColliderKind::Box, def.center, def.isTrigger), size_(def.size) {}
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& size);

 private:
  Vector3 size_;
};

}  // namespace engine
