#pragma once
// Interface text drawn from the glyph atlases of FreeType fonts: a primary font and an
// optional fallback or two for the characters the primary lacks (the CJK font behind DejaVu
// Sans; DejaVu Sans and the CJK font behind the display face).
// Metrics are the fonts' raster metrics scaled to the asked pixel size.
#include "engine/ui/UiFont.h"

namespace engine {

class Font;

class AtlasUiFont final : public UiFont {
 public:
  AtlasUiFont(Font& primary, Font* fallback = nullptr, Font* lastFallback = nullptr);

  const std::string& Name() const override;
  bool GetGlyph(char32_t c, int pixelSize, GlyphInfo& out) override;
  float Ascent(int pixelSize) override;
  float Descent(int pixelSize) override;
  float LineHeight(int pixelSize) override;
  void SolidSpot(const Texture*& texture, Rect& uv) override;

  // The game's standard font with the CJK font behind it, kept for the run.
  static AtlasUiFont& Standard();

 private:
  float Scale(const Font& f, int pixelSize) const;
  Font& primary_;
  Font* fallback_;
  Font* lastFallback_;
};

}  // namespace engine
