#pragma once
// Builds the play camera from "Scene/Camera": the rig and main camera of the test level with
// CameraControl's tuning and its animator ("shake" and "down"), the square record camera,
// and the camera's scenery: the Boom game-over floor, the Meditation sky flare and its
// parallax layers (drawn procedurally).
#include "engine/json/Json.h"
#include "engine/runtime/World.h"

namespace thunk {
class CameraControl;
class RecordShootCameraControl;
}  // namespace thunk

namespace thunk::scene {

class CameraBuilder {
 public:
  explicit CameraBuilder(engine::World& world);

  CameraControl* Build(engine::Transform* root, const engine::Json& testLevel);
  // A disabled orthographic camera of square aspect with the record camera's tuning.
  RecordShootCameraControl* BuildRecordCamera(engine::Transform* root);
  // The floors the camera shows per mode, and the flare and layers under the Meditation level.
  void BuildScenery(CameraControl& control, engine::Transform* levelRoot, engine::GameObject* defaultFloor,
                    engine::GameObject* meditationLevel);

 private:
  engine::World& world_;
  engine::Json data_ = engine::Json::object();
};

}  // namespace thunk::scene
