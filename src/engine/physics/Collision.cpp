/*
 * Resolves the other collider to its scene object, giving null for a missing or placeholder
 * collider.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/object/GameObject.h"

namespace engine {

GameObject* Collision::OtherObject() const {
  return collider && collider->HasObject() ? &collider->GetGameObject() : nullptr;
}

}  // namespace engine
