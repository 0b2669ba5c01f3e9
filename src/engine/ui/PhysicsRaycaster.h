#pragma once
// Pointer events on 3D objects: a ray from a camera through the screen point, cast by the
// physics world against the colliders on the layers of the event mask (and the camera's
// culling mask). The camera is the one given, or the main camera.
#include <cstdint>

#include "engine/base/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Camera;
class World;

class PhysicsRaycaster final : public PointerRaycaster3D {
 public:
  explicit PhysicsRaycaster(World& world, Camera* camera = nullptr) : world_(world), camera_(camera) {}

  uint32_t eventMask = 0xFFFFFFFFu;
  void SetCamera(Camera* c) { camera_ = c; }
  bool Raycast(Vector2 screen, RaycastResult& hit) override;

 private:
  World& world_;
  Ref<Camera> camera_;
};

}  // namespace engine
