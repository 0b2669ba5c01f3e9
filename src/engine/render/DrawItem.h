#pragma once
// One draw call handed to the render device, and the view it is drawn with.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
class Material;

struct CameraView {
  Matrix4x4 view;  // world to a right-handed eye space looking down -z
  Matrix4x4 projection;
  Matrix4x4 viewProjection;
  Vector3 position;
  Vector3 forward;
  Vector3 up;
  Vector3 right;
  bool orthographic = false;
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4x4 model;
  int sortingOrder = 0;
  float distance = 0;  // along the camera's forward axis, for ordering
  uint32_t sequence = 0;  // set by the render system
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine
