#pragma once
// One texture holding every glyph a font has rasterised, packed in shelves from the top. An
// alpha texture whose alpha is the glyph's coverage (it samples as white), so text draws
// through any blended material with its colour; its image holds only the rows the shelves
// reached and grows as glyphs arrive. 3D text and the interface toolkit both draw from it.
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
  // Texture coordinates of the glyph's box (v = 0 at the bottom of the texture).
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  // In pixels of the font's raster size: bitmap size, offset of its top-left corner from
  // the pen (x right, y up) and the pen advance.
  int width = 0, height = 0;
  int bearingX = 0, bearingY = 0;
  float advance = 0;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 1024);

  const Glyph* Find(char32_t codepoint) const;
  // Copies an 8-bit coverage bitmap in; null when the atlas is full.
  const Glyph* Add(char32_t codepoint, const uint8_t* coverage, int width, int height, int pitch, int bearingX,
                   int bearingY, float advance);
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

 private:
  // Grows the image to hold at least rows rows.
  void HoldRows(int rows);

  std::shared_ptr<Texture> texture_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  int size_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

}  // namespace engine
