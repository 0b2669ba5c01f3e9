/*
 * Packs glyph bitmaps left to right on shelves that stack down from the top of one square alpha
 * texture. Add places a bitmap at the shelf cursor, has HoldRows extend the image storage as far
 * as needed, copies the coverage and records the box that Find looks up. A placed glyph is not
 * moved again, so its texture coordinates stay valid while the image grows.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int size) : texture_(std::make_shared<Texture>(size, size, PixelFormat::Alpha8)), size_(size) {
  texture_->name = "GlyphAtlas";
}

void GlyphAtlas::HoldRows(int rows) {
  Image& img = texture_->image;
  const int held = img.StoredRows();
  if (rows <= held) return;
  constexpr int kFirstRows = 64;
  // Doubling keeps reallocations few: with 64 rows held and 70 asked for, it grows to 128, capped
  // at the texture height.
  const int grown = std::min(size_, std::max({rows, 2 * held, kFirstRows}));
  img.pixels.resize(static_cast<size_t>(grown) * img.RowBytes(), 0);
}

const Glyph* GlyphAtlas::Find(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

const Glyph* GlyphAtlas::Add(char32_t codepoint, const uint8_t* coverage, int width, int height, int pitch,
                             int bearingX, int bearingY, float advance) {
  constexpr int kPad = 1;
  // At size 1024 with the cursor at 1000, a glyph 30 wide does not fit (1031 > 1024), so a new
  // shelf starts one pixel below the tallest glyph of this one.
  if (shelfX_ + width + kPad > size_) {
    shelfX_ = kPad;
    shelfY_ += shelfHeight_ + kPad;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kPad > size_ || width + 2 * kPad > size_) return nullptr;
  const int x0 = shelfX_, y0 = shelfY_;
  HoldRows(y0 + height);
  Image& img = texture_->image;
  // A glyph without pixels copies nothing but is still stored, for its advance.
  for (int y = 0; y < height && width > 0; ++y)
    std::memcpy(&img.pixels[static_cast<size_t>(y0 + y) * static_cast<size_t>(size_) + static_cast<size_t>(x0)],
                coverage + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(width));
  shelfX_ += width + kPad;
  shelfHeight_ = std::max(shelfHeight_, height);
  texture_->Apply();

  Glyph g;
  const float s = static_cast<float>(size_);
  // Image rows run from the top; the device flips them, so v counts from the bottom.
  g.u0 = static_cast<float>(x0) / s;
  g.u1 = static_cast<float>(x0 + width) / s;
  // At size 1024, a box 256 rows high starting at row 256 gets v1 = 0.75 and v0 = 0.5.
  g.v1 = 1.0f - static_cast<float>(y0) / s;
  g.v0 = 1.0f - static_cast<float>(y0 + height) / s;
  g.width = width;
  g.height = height;
  g.bearingX = bearingX;
  g.bearingY = bearingY;
  g.advance = advance;
  // Map elements keep their address through a rehash, so the returned pointer outlives later
  // additions.
  return &glyphs_.emplace(codepoint, g).first->second;
}

}  // namespace engine
