#pragma once
// Triangles with per-vertex position, normal, texture coordinate and colour. A mesh is plain
// data: edit the arrays, then call Changed() so the device uploads it again.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Mesh : public GpuResource {
 public:
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // empty: lit materials see (0, 0, -1)
  std::vector<Vector2> uvs;      // empty: (0, 0)
  std::vector<Color> colors;     // empty: white
  std::vector<uint32_t> indices;  // three per triangle

  // Recomputes the bounds and schedules an upload; call after editing the arrays.
  void Changed();
  void Clear();
  const Bounds& LocalBounds() const { return bounds_; }
  int VertexCount() const { return static_cast<int>(positions.size()); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

  // Appends one quad (two triangles) from four corners in counter-clockwise order.
  void AddQuad(const Vector3 (&corners)[4], const Vector2 (&uv)[4], const Color& color, const Vector3& normal);

 private:
  Bounds bounds_;
};

}  // namespace engine
