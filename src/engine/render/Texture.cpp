#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, const Color& fill) {
  image.Resize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, fill);
}

}  // namespace engine
