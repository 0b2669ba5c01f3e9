/*
 * Sets up a texture's image, filled with one colour or sized for a given format.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

Texture::Texture(int width, int height, const Color& fill) {
  image.Resize(width, height);
  if (image.pixels.empty()) return;
  // One pixel set, then copied over the rest in doubling blocks.
  image.SetPixel(0, 0, fill);
  uint8_t* p = image.pixels.data();
  const size_t total = image.pixels.size();
  for (size_t done = 4; done < total;) {
    // Never more than is already filled, so source and target don't overlap: 40 bytes take copies
    // of 4, 8, 16 and 8.
    const size_t n = std::min(done, total - done);
    std::memcpy(p + done, p, n);
    done += n;
  }
}

Texture::Texture(int width, int height, PixelFormat format) {
  if (format == PixelFormat::Rgba8) {
    image.Resize(width, height);
    return;
  }
  image.width = width;
  image.height = height;
  image.format = format;
}

}  // namespace engine
