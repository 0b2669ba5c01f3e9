#pragma once
// What a collision callback receives: the other collider and every contact point of the
// pair. Valid only during the callback.
#include <span>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;   // world position of the contact, on the other collider's surface
  Vector3 normal;  // unit, pointing from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null when it is static
  Vector3 relativeVelocity;        // the other body's velocity minus this one's
  std::span<const ContactPoint> contacts;  // empty on exit

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
  GameObject* OtherObject() const;
};

}  // namespace engine
