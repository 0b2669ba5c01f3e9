#pragma once
// Lays a UTF-8 text out in glyph quads from a font's atlas: lines broken at '\n' (and at
// spaces past a maximum width), aligned left, centre or right, anchored at the top, middle or
// bottom. Units: one raster pixel of the font times `scale`; y grows upwards.
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Font;

enum class TextAlignment { Left, Center, Right };
enum class TextAnchorY { Upper, Middle, Lower };

struct TextLayoutSettings {
  float scale = 1;
  TextAlignment alignment = TextAlignment::Left;
  TextAnchorY anchorY = TextAnchorY::Upper;
  float lineSpacing = 1;  // multiple of the font's line height
  float maxWidth = 0;     // 0: no wrapping
};

struct GlyphQuad {
  Vector2 min, max;  // corners in layout units
  Vector2 uvMin, uvMax;
};

struct TextMetrics {
  float width = 0;
  float height = 0;
  int lineCount = 0;
};

namespace TextLayout {
// Clears out and fills it; glyphs missing from the font take no room. The origin is the
// anchor point: x = 0 is the left edge, the centre or the right edge by the alignment.
TextMetrics Layout(Font& font, std::string_view text, const TextLayoutSettings& settings, std::vector<GlyphQuad>& out);
}  // namespace TextLayout

}  // namespace engine
