#pragma once
// The play camera. For now it frames the test level from one fixed pose (the Endless pose
// and size) in every mode; the per-mode set-ups, follow moves, look-ahead and shakes come
// with the camera's own work. The camera object is the child of the rig it moves.
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {
class Camera;
}

namespace thunk {

class CameraControl : public engine::Component {
 public:
  // Orthographic half-heights (and the Trees field of view) for a screen aspect.
  struct Sizes {
    float mediationSize, endlessSize, raceSize, treesSize, targetSize, boomSize;
  };
  static Sizes SizesForAspect(float aspect);

  void Awake() override;
  // Puts the rig at the fixed pose with the Endless projection.
  void SetParametrs(bool reset);
  // A short shake; counted until the camera moves for real.
  void FastCameraShake() { ++shakes; }

  // Set in the scene.
  engine::Camera* cam = nullptr;
  engine::Transform* moovingTransform = nullptr;
  engine::Vector3 endlessPos;
  engine::Vector3 endlessRot;

  float endlessSize = 48;
  int shakes = 0;
};

}  // namespace thunk
