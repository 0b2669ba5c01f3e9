/*
 * PrepareCamera reads the current mode's camera row, which names the position, rotation and size
 * fields to use and how the weapon's position enters. Awake must run first, as without the manager
 * or transform nothing is placed.
 */
#include "play/RecordShootCameraControl.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "play/CameraRow.h"
#include "play/GamePlayModule.h"

namespace thunk {

void RecordShootCameraControl::Awake() {
  if (!cam) cam = GetComponent<engine::Camera>();
  if (!thisTransform) thisTransform = &GetTransform();
  gameManager = ServiceProvider::GameManager();
}

// The Trees picture stands at the x and z of `treesPos`, at the weapon's height: the trunk
// stays centred whichever side the weapon sticks on.
void RecordShootCameraControl::PrepareCamera() {
  ++prepared;
  if (!gameManager || !thisTransform) return;
  const CameraRow& row = CameraRowOf(gameManager->GetGeneratorMode());
  if (row.record == CameraRow::Record::Unchanged || !row.recordPos) return;
  GamePlayModule* play = gameManager->gamePlayModule.Get();
  // With no play module the weapon counts as standing at 0, 0, which is still clamped below.
  const float wx = play ? play->GetKnifePositionX() : 0.0f;
  const float wy = play ? play->GetKnifePositionY() : 0.0f;
  const engine::Vector3 pos = this->*row.recordPos;
  engine::Vector3 at = pos;
  switch (row.record) {
    // Here x and y of the stored vector are height limits: with 10 and 40, a weapon at height 55
    // puts the camera at 40.
    case CameraRow::Record::Row: at = {wx, engine::Mathf::Clamp(wy, pos.x, pos.y), pos.z}; break;
    case CameraRow::Record::Height: at = {pos.x, wy, pos.z}; break;
    case CameraRow::Record::Board:
      at = {engine::Mathf::Clamp(wx, pos.x, pos.y), engine::Mathf::Clamp(wy, kTargetLowestY, kTargetHighestY), pos.z};
      break;
    case CameraRow::Record::Fixed:
    case CameraRow::Record::Unchanged: break;
  }
  thisTransform->SetPosition(at);
  thisTransform->SetEulerAngles(this->*row.recordRot);
  if (cam) cam->orthographicSize = this->*row.recordSize;
}

}  // namespace thunk
