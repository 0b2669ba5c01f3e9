#pragma once
// What text layout needs of a font: per-character metrics at a pixel size and where its
// glyphs sit in a texture. Implementations must answer the same numbers on every run.
#include <cstdint>
#include <string>

#include "engine/ui/Rect.h"

namespace engine {

class Texture;

struct GlyphInfo {
  const Texture* texture = nullptr;  // the atlas holding the glyph; nullptr: plain white
  float advance = 0;   // pen movement, pixels
  float bearingX = 0;  // left edge from the pen
  float bearingY = 0;  // top edge above the baseline
  float width = 0, height = 0;
  Rect uv;             // in the font's texture, y up
};

class UiFont {
 public:
  virtual ~UiFont() = default;
  virtual const std::string& Name() const = 0;
  // False when the font has no glyph for c (layout then uses '?').
  virtual bool GetGlyph(char32_t c, int pixelSize, GlyphInfo& out) = 0;
  virtual float Ascent(int pixelSize) = 0;   // above the baseline, pixels
  virtual float Descent(int pixelSize) = 0;  // below the baseline, positive
  virtual float LineHeight(int pixelSize) = 0;
  // A fully covered spot for underlines and strike lines, with its texture.
  virtual void SolidSpot(const Texture*& texture, Rect& uv) = 0;
};

// Metrics without font files: every glyph a box of fixed proportions, drawn solid. Serves
// headless runs and tests that only care about layout.
class BuiltinFont final : public UiFont {
 public:
  const std::string& Name() const override { return name_; }
  bool GetGlyph(char32_t c, int pixelSize, GlyphInfo& out) override;
  float Ascent(int pixelSize) override { return static_cast<float>(pixelSize) * 0.8f; }
  float Descent(int pixelSize) override { return static_cast<float>(pixelSize) * 0.2f; }
  float LineHeight(int pixelSize) override { return static_cast<float>(pixelSize) * 1.15f; }
  void SolidSpot(const Texture*& texture, Rect& uv) override {
    texture = nullptr;
    uv = {0, 0, 1, 1};
  }
  static BuiltinFont& Shared();

 private:
  std::string name_ = "Builtin";
};

}  // namespace engine
