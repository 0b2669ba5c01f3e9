#pragma once
// The stored form of a 3D vector: floats x, y, z.
#include <string>

#include "engine/math/Vector3.h"

namespace thunk {

struct SerializableVector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  SerializableVector3() = default;
  SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}

  engine::Vector3 ToVector3() const { return {x, y, z}; }
  // "[x, y, z]", each in the shortest form that reads back as the same float.
  std::string ToString() const;

  bool operator==(const SerializableVector3&) const = default;
};

}  // namespace thunk
