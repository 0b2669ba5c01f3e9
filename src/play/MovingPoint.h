#pragma once
// One picture of the flying points' pool: the object (shown while in use) with its number
// picture and animator, its child 0 with the kind icon, where it started, where it flies to,
// when its flight began (negative before) and its value.
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace thunk {

struct MovingPoint {
  engine::Ref<engine::GameObject> object;
  engine::Transform* transform = nullptr;
  engine::Transform* childTransform = nullptr;
  engine::Vector3 startPosition;
  engine::Transform* targetTransfrom = nullptr;
  engine::SpriteRenderer* pointSprite = nullptr;
  engine::SpriteRenderer* typeSprite = nullptr;
  engine::Animator* animator = nullptr;
  float startTime = -1;
  int points = 0;
};

}  // namespace thunk
