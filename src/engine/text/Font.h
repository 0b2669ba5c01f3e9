#pragma once
// A font face read by FreeType and rasterised once per glyph, at one pixel size, into its
// glyph atlas. The file is read when the font is first asked anything, so a fallback font
// the text never needs costs nothing. A glyph the face lacks draws as nothing; each such code point is counted and
// logged once.
#include <memory>
#include <string>
#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace engine {

struct FontDef {
  std::string name;
  std::string path;
  int faceIndex = 0;   // within a font collection (.ttc)
  int pixelSize = 48;  // raster size of the atlas glyphs
  int atlasSize = 2048;
};

class Font {
 public:
  explicit Font(FontDef def);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False when the file could not be read (an error was logged); such a font has no glyphs.
  bool IsLoaded() const;
  const std::string& Name() const { return def_.name; }
  int PixelSize() const { return def_.pixelSize; }
  // In pixels of the raster size.
  float Ascender() const;
  float Descender() const;  // negative below the baseline
  float LineHeight() const;

  bool HasGlyph(char32_t codepoint) const;
  // The glyph, rasterised into the atlas on first use; null when the face lacks it.
  const Glyph* GetGlyph(char32_t codepoint);
  // Horizontal kerning between two glyphs, in raster pixels.
  float Kerning(char32_t left, char32_t right) const;
  GlyphAtlas& Atlas() { return atlas_; }

  // Distinct code points asked for that the face lacks.
  int MissingGlyphCount() const { return static_cast<int>(missing_.size()); }
  const std::vector<char32_t>& MissingGlyphs() const { return missing_; }

 private:
  struct Face;
  // The face, read from the file on the first call; null (with an error logged once) when
  // it cannot be read.
  Face& Opened() const;

  FontDef def_;
  std::unique_ptr<Face> face_;
  GlyphAtlas atlas_;
  std::vector<char32_t> missing_;
  mutable bool opened_ = false;
  mutable float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
};

// The game's fonts, from Debian's font packages, loaded on first use and kept for the run.
namespace Fonts {
// DejaVu Sans: Latin, Cyrillic, Greek and Vietnamese.
Font& Standard();
// Noto Sans CJK: Chinese, Japanese and Korean.
Font& Additional();
// The rounded bold display face of titles, numbers and buttons (Comfortaa Bold), with the
// bold faces of the other two behind it.
Font& Display();
Font& StandardBold();
Font& AdditionalBold();
inline constexpr const char* kStandardPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kStandardBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kDisplayPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
inline constexpr const char* kAdditionalBoldPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
inline constexpr const char* kAdditionalPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
}  // namespace Fonts

}  // namespace engine
