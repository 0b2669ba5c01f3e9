#pragma once
// A picture in memory: 8-bit pixels, rows from the top. RGBA, or one alpha byte a pixel that
// reads as white with that alpha. An alpha image may hold only its first rows; the rest are
// clear, so a picture that fills from the top grows with its content.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class PixelFormat : uint8_t { Rgba8, Alpha8 };

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * BytesPerPixel(); fewer rows for Alpha8
  PixelFormat format = PixelFormat::Rgba8;

  static int BytesPerPixel(PixelFormat f) { return f == PixelFormat::Alpha8 ? 1 : 4; }
  int BytesPerPixel() const { return BytesPerPixel(format); }
  size_t RowBytes() const { return static_cast<size_t>(width) * static_cast<size_t>(BytesPerPixel()); }
  // Rows the pixels hold.
  int StoredRows() const { return width > 0 ? static_cast<int>(pixels.size() / RowBytes()) : 0; }

  void Resize(int w, int h, PixelFormat f = PixelFormat::Rgba8) {
    width = w;
    height = h;
    format = f;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(BytesPerPixel(f)), 0);
  }
  bool Empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top; (0, 0, 0, 0) outside and (1, 1, 1, 0) in rows an alpha
  // image does not hold.
  Color Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                      static_cast<std::size_t>(BytesPerPixel());
    if (format == PixelFormat::Alpha8) return Color::FromBytes(255, 255, 255, at < pixels.size() ? pixels[at] : 0);
    const uint8_t* p = &pixels[at];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  }
  // Ignored outside the image and, for alpha images, outside the rows held.
  void SetPixel(int x, int y, const Color& c);
};

}  // namespace engine
