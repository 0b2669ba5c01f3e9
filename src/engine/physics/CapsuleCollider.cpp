/*
 * Each setter stores one value and calls ShapeChanged, but returns early when the value is equal,
 * so repeating a setting marks nothing dirty.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  ShapeChanged();
}

}  // namespace engine
