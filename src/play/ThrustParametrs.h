#pragma once
// The landing windows of one contact part of a weapon, in degrees. Each window is the open
// arc that runs from its max bound up through 360 and 0 to its min bound; the "Lose" bounds
// are the same ends for players who keep missing (ratio 0). The JSON form keeps the record's
// field names in order; the part is named by its object's name ("contactCollider").
#include <string>

#include "engine/base/Object.h"
#include "engine/json/JsonFwd.h"

namespace engine {
class Collider;
}

namespace thunk {

struct ThrustParametrs {
  float minLeftThrustAngle = 0;
  float minLoseLeftThrustAngle = 0;
  float maxLeftThrustAngle = 0;
  float maxLoseLeftThrustAngle = 0;
  float minRightThrustAngle = 0;
  float minLoseRightThrustAngle = 0;
  float maxRightThrustAngle = 0;
  float maxLoseRightThrustAngle = 0;
  engine::Ref<engine::Collider> contactCollider;

  // Copies the eight angles; the contact part stays.
  void CopyAnglesFrom(const ThrustParametrs& other);

  // The eight angles and the part's name ("" for none).
  engine::Json ToJson(const std::string& partName = {}) const;
  // Missing or non-numeric angles are 0; the part's name goes to partName when given.
  static ThrustParametrs FromJson(const engine::Json& json, std::string* partName = nullptr);
};

}  // namespace thunk
