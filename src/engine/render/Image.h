#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the top.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  }
  bool Empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top; (0, 0, 0, 0) outside.
  Color Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  }
  void SetPixel(int x, int y, const Color& c);
};

}  // namespace engine
