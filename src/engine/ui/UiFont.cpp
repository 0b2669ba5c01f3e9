/*
 * Glyph metrics follow from the pixel size and whether the character is wide, rounded to whole
 * pixels.
 */
#include "engine/ui/UiFont.h"

#include <cmath>

namespace engine {

bool BuiltinFont::GetGlyph(char32_t c, int pixelSize, GlyphInfo& out) {
  const float s = static_cast<float>(pixelSize);
  const bool wide = c >= 0x2E80;  // CJK and beyond take a full em
  out.advance = std::round(s * (wide ? 1.f : 0.6f));
  out.bearingX = std::round(s * 0.05f);
  out.bearingY = std::round(s * 0.7f);
  // At size 20 a narrow letter advances 12 with bearing 1, leaving a box 10 wide.
  out.width = c == U' ' ? 0 : out.advance - 2 * out.bearingX;
  out.height = c == U' ' ? 0 : std::round(s * 0.7f);
  out.uv = {0, 0, 1, 1};
  return true;
}

BuiltinFont& BuiltinFont::Shared() {
  static BuiltinFont f;
  return f;
}

}  // namespace engine
