#pragma once
// A picture for an image: a texture (0 is plain white) and the part of it to show.
#include <cstdint>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

struct Sprite {
  uint32_t texture = 0;
  Rect uv{0, 0, 1, 1};  // in texture space, 0..1, y up
  Vector2 size;         // pixels
};

}  // namespace engine
