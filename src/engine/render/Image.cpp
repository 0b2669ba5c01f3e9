/*
 * Writes one colour into the image's bytes with each channel clamped and rounded, at the offsets
 * Image::Pixel reads back.
 */
#include "engine/render/Image.h"

#include <cmath>

namespace engine {
namespace {
// Clamping comes first so the result fits a byte; 0.5 becomes 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f)); }
}  // namespace

void Image::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    static_cast<size_t>(BytesPerPixel());
  if (format == PixelFormat::Alpha8) {
    if (at < pixels.size()) pixels[at] = ToByte(c.a);
    return;
  }
  uint8_t* p = &pixels[at];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

}  // namespace engine
