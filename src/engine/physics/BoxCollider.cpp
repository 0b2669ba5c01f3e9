/*
 * Stores a new box size and reports it through ShapeChanged, ignoring equal sizes.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

}  // namespace engine
