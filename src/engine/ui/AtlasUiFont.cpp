/*
 * Serves interface glyphs at a requested pixel size from fonts rasterised at their own fixed size.
 * A lookup takes the first font in the chain that has the character and scales its metrics by that
 * font's factor. Line metrics come from the primary font only, so a fallback glyph doesn't alter
 * line spacing.
 */
#include "engine/ui/AtlasUiFont.h"

#include "engine/text/Font.h"

namespace engine {

AtlasUiFont::AtlasUiFont(Font& primary, Font* fallback, Font* lastFallback)
    : primary_(primary), fallback_(fallback), lastFallback_(lastFallback) {}

const std::string& AtlasUiFont::Name() const { return primary_.Name(); }

// A font rasterised at 32 and asked for 48 gives 1.5. A size of zero or less gives 1, which avoids
// the division.
float AtlasUiFont::Scale(const Font& f, int pixelSize) const {
  return f.PixelSize() > 0 ? static_cast<float>(pixelSize) / static_cast<float>(f.PixelSize()) : 1.f;
}

bool AtlasUiFont::GetGlyph(char32_t c, int pixelSize, GlyphInfo& out) {
  Font* f = &primary_;
  if (!primary_.HasGlyph(c)) {
    if (fallback_ && fallback_->HasGlyph(c))
      f = fallback_;
    else if (lastFallback_ && lastFallback_->HasGlyph(c))
      f = lastFallback_;
    else
      return false;
  }
  const Glyph* g = f->GetGlyph(c);
  if (!g) return false;
  // The factor belongs to the chosen font, because a fallback may be rasterised at another size
  // than the primary.
  const float k = Scale(*f, pixelSize);
  out.texture = f->Atlas().GetTexture().get();
  out.advance = g->advance * k;
  out.bearingX = static_cast<float>(g->bearingX) * k;
  out.bearingY = static_cast<float>(g->bearingY) * k;
  out.width = static_cast<float>(g->width) * k;
  out.height = static_cast<float>(g->height) * k;
  // Corner plus extent in atlas coordinates, which don't depend on the asked size.
  out.uv = {g->u0, g->v0, g->u1 - g->u0, g->v1 - g->v0};
  return true;
}

float AtlasUiFont::Ascent(int pixelSize) { return primary_.Ascender() * Scale(primary_, pixelSize); }
// The sign is flipped: a descender of -8 at scale 1.5 comes out as 12.
float AtlasUiFont::Descent(int pixelSize) { return -primary_.Descender() * Scale(primary_, pixelSize); }
float AtlasUiFont::LineHeight(int pixelSize) { return primary_.LineHeight() * Scale(primary_, pixelSize); }

void AtlasUiFont::SolidSpot(const Texture*& texture, Rect& uv) {
  // The full block's middle is fully covered.
  texture = nullptr;
  uv = {0, 0, 1, 1};
  if (!primary_.HasGlyph(U'\u2588')) return;
  if (const Glyph* g = primary_.GetGlyph(U'\u2588')) {
    texture = primary_.Atlas().GetTexture().get();
    // Skips a quarter on each side and keeps the middle half: u from 0.2 to 0.6 gives a start of
    // 0.3 and a width of 0.2, away from the glyph's edges.
    const float du = (g->u1 - g->u0) * 0.25f, dv = (g->v1 - g->v0) * 0.25f;
    uv = {g->u0 + du, g->v0 + dv, du * 2, dv * 2};
  }
}

AtlasUiFont& AtlasUiFont::Standard() {
  static AtlasUiFont f(Fonts::Standard(), &Fonts::Additional());
  return f;
}

}  // namespace engine
