#pragma once
// One vertex of an interface mesh. Meshes are triangle lists: six vertices per quad.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

struct UIVertex {
  Vector2 position;  // in the graphic's box space (or canvas space once batched)
  Color color;
  Vector2 uv;
  const Texture* texture = nullptr;  // nullptr: plain white
};

// A run of batched vertices drawn with one texture.
struct UiDrawBatch {
  const Texture* texture = nullptr;
  uint32_t first = 0;
  uint32_t count = 0;
};

// Appends the two triangles of a quad given its corners (lower-left, upper-left, upper-right,
// lower-right) with their uvs.
inline void AddQuad(std::vector<UIVertex>& out, const Vector2 p[4], const Vector2 uv[4], Color color,
                    const Texture* texture = nullptr) {
  const int order[6] = {0, 1, 2, 2, 3, 0};
  for (int i : order) out.push_back({p[i], color, uv[i], texture});
}

}  // namespace engine
