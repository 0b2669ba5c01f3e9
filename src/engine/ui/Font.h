#pragma once
// What text layout needs of a font: per-character metrics at a pixel size and where its
// glyphs sit in a texture. Implementations must answer the same numbers on every run.
#include <cstdint>
#include <string>

#include "engine/ui/Rect.h"

namespace engine {

struct GlyphInfo {
  float advance = 0;   // pen movement, pixels
  float bearingX = 0;  // left edge from the pen
  float bearingY = 0;  // top edge above the baseline
  float width = 0, height = 0;
  Rect uv;             // in the font's texture, y up
};

class Font {
 public:
  virtual ~Font() = default;
  virtual const std::string& Name() const = 0;
  // False when the font has no glyph for c (layout then uses '?').
  virtual bool GetGlyph(char32_t c, int pixelSize, GlyphInfo& out) = 0;
  virtual float Ascent(int pixelSize) = 0;   // above the baseline, pixels
  virtual float Descent(int pixelSize) = 0;  // below the baseline, positive
  virtual float LineHeight(int pixelSize) = 0;
  virtual uint32_t Texture() const = 0;
  // A spot of the texture that is fully covered, for underlines and strike lines.
  virtual Rect SolidUv() const = 0;
};

// Metrics without font files: every glyph a box of fixed proportions, drawn solid. Serves
// headless runs and tests that only care about layout.
class BuiltinFont final : public Font {
 public:
  const std::string& Name() const override { return name_; }
  bool GetGlyph(char32_t c, int pixelSize, GlyphInfo& out) override;
  float Ascent(int pixelSize) override { return static_cast<float>(pixelSize) * 0.8f; }
  float Descent(int pixelSize) override { return static_cast<float>(pixelSize) * 0.2f; }
  float LineHeight(int pixelSize) override { return static_cast<float>(pixelSize) * 1.15f; }
  uint32_t Texture() const override { return 0; }
  Rect SolidUv() const override { return {0, 0, 1, 1}; }
  static BuiltinFont& Shared();

 private:
  std::string name_ = "Builtin";
};

}  // namespace engine
