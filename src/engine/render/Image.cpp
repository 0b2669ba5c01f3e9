#include "engine/render/Image.h"

#include <cmath>

namespace engine {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f)); }
}  // namespace

void Image::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

}  // namespace engine
