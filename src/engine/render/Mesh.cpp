/*
 * Fills and empties a mesh's vertex and index arrays. Clear and AddQuad leave the bounds and
 * version untouched, so call Changed once after a batch of edits to refresh both.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Changed() {
  if (positions.empty()) {
    bounds_ = {};
  } else {
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  MarkChanged();
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
}

void Mesh::AddQuad(const Vector3 (&corners)[4], const Vector2 (&uv)[4], const Color& color, const Vector3& normal) {
  const auto base = static_cast<uint32_t>(positions.size());
  for (int i = 0; i < 4; ++i) {
    positions.push_back(corners[i]);
    uvs.push_back(uv[i]);
    colors.push_back(color);
    normals.push_back(normal);
  }
  // Both triangles share the diagonal from corner 0 to corner 2, so corners must go round the edge
  // in order. With 4 vertices present, the indices are 4, 5, 6 and 4, 6, 7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine
