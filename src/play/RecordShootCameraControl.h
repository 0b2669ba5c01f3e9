#pragma once
// The second, square camera that renders the record screenshot. It stays disabled; the
// screen shooter renders it once into its picture. PrepareCamera places it over the current
// mode at the weapon. For Endless, Race and Fight `endlessPos` holds (lowest y, highest y, z);
// for Target `targetPos` holds (lowest x, highest x, z).
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;

class RecordShootCameraControl : public engine::Component {
 public:
  // The weapon's y range the Target picture keeps.
  static constexpr float kTargetLowestY = 29;
  static constexpr float kTargetHighestY = 75;

  void Awake() override;
  void PrepareCamera();

  // Set in the scene.
  engine::Vector3 meditationPos, meditationRot;
  float mediationSize = 37;
  engine::Vector3 endlessPos, endlessRot;
  float endlessSize = 48;
  engine::Vector3 treesPos, treesRot;
  float treesSize = 46;
  engine::Vector3 targetPos, targetRot;
  float targetSize = 82;
  engine::Vector3 boomPos, boomRot;
  float boomSize = 90;

  // Set by the program.
  engine::Camera* cam = nullptr;
  engine::Transform* thisTransform = nullptr;
  GameManager* gameManager = nullptr;
  int prepared = 0;  // placements so far
};

}  // namespace thunk
