#pragma once
// What the camera does differently in each mode, one row per GameMode (None included): the
// set-up (projection, near plane, size, pose, shadow distance, floor shown), how landings,
// swipes, spawns and restarts move the rig, and where the record camera stands. The camera
// code reads the current mode's row and tests no mode.
#include "core/types/GameMode.h"
#include "engine/math/Vector3.h"

namespace thunk {

class CameraControl;
class RecordShootCameraControl;

struct CameraRow {
  GameMode mode = GameMode::None;
  // The set-up; a row without a size sets nothing up (both floors stay hidden).
  bool orthographic = true;
  float nearClipPlane = -200;
  float CameraControl::*size = nullptr;
  engine::Vector3 CameraControl::*pos = nullptr;
  engine::Vector3 CameraControl::*rot = nullptr;
  float shadowDistance = 0;
  enum class Floor { None, Default, Boom };
  Floor floor = Floor::None;

  // A landing or respawn: nothing, a horizontal move to offsetX + x, a vertical one to offsetY + y.
  enum class Follow { None, Horizontal, Vertical };
  Follow follow = Follow::None;
  // A swipe: nothing, the side look-ahead slide, the Meditation rise and fall.
  enum class LookAhead { None, Slide, Rise };
  LookAhead lookAhead = LookAhead::None;
  // A new level places the camera at its spawn: never, always, only after a switch or the menu.
  enum class Spawn { None, Always, AfterSwitch };
  Spawn spawn = Spawn::None;
  bool landingDown = false;  // a landing plays the camera's "down" clip
  // A restart: keeps the rig, or puts it at the mode's pose (stopping the rise and fall first
  // when `stopsRise`).
  bool restartPlaces = false;
  bool stopsRise = false;

  // The record camera: unchanged, at the weapon with wy clamped (Row), at its pose (Fixed),
  // at the weapon's height (Height), at the weapon with wx and wy clamped (Board).
  enum class Record { Unchanged, Row, Fixed, Height, Board };
  Record record = Record::Unchanged;
  engine::Vector3 RecordShootCameraControl::*recordPos = nullptr;
  engine::Vector3 RecordShootCameraControl::*recordRot = nullptr;
  float RecordShootCameraControl::*recordSize = nullptr;
};

// The row of a mode; None's row for a value outside the enumeration.
const CameraRow& CameraRowOf(GameMode mode);

}  // namespace thunk
