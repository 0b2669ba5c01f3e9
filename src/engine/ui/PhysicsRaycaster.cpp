/*
 * Turns a screen point into a camera ray and reports the object whose collider the physics world
 * finds along it.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/object/GameObject.h"

namespace engine {

bool PhysicsRaycaster::Raycast(Vector2 screen, RaycastResult& out) {
  Camera* cam = camera_.Get();
  if (!cam) cam = Camera::Main();
  if (!cam || !cam->IsActiveAndEnabled()) return false;
  const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  RaycastHit hit;
  const float range = cam->farClipPlane - cam->nearClipPlane;
  // A layer must be in both masks to be hit: 0b0110 and 0b0011 leave only 0b0010.
  if (!PhysicsWorld::Of(world_).Raycast(ray, hit, range, eventMask & cam->cullingMask)) return false;
  if (!hit.collider) return false;
  out.gameObject = &hit.collider->GetGameObject();
  out.distance = hit.distance;
  out.worldPosition = hit.point;
  return true;
}

}  // namespace engine
