#pragma once
// A picture cut from a texture: a pixel rectangle (from the texture's bottom-left), the pivot
// as a fraction of that rectangle, how many texture pixels make one world unit, and the
// borders a sliced interface image keeps unstretched.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  float x = 0, y = 0, width = 0, height = 0;  // 0 width or height: the whole texture
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // The 9-slice borders in texture pixels (left, bottom, right, top): a sliced image keeps
  // them at their size and stretches the middle.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }
};

}  // namespace engine
