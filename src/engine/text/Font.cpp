/*
 * Renders glyphs with FreeType on demand and keeps them in the font's atlas. Constructing a font
 * reads no file: the first query that needs the face goes through Opened, which tries once and
 * fills in the metrics. GetGlyph asks the atlas first and renders only what it lacks. The shared
 * fonts at the end are built on first call.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Started once for all faces. A failed start is remembered as null and not retried.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      Log::Error("Font: cannot start FreeType");
      return static_cast<FT_Library>(nullptr);
    }
    return lib;
  }();
  return library;
}

std::string CodepointText(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

}  // namespace

struct Font::Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

// The atlas size is read from def_ because def has been moved from, so def_ must be declared
// before atlas_.
Font::Font(FontDef def) : def_(std::move(def)), face_(std::make_unique<Face>()), atlas_(def_.atlasSize) {}

// Defined here, where Face is complete, as unique_ptr needs to delete it.
Font::~Font() = default;

Font::Face& Font::Opened() const {
  if (opened_) return *face_;
  // Set before the attempt, so an unreadable file is logged once and later calls get the null face
  // at once.
  opened_ = true;
  FT_Library lib = Library();
  if (!lib) return *face_;
  if (FT_New_Face(lib, def_.path.c_str(), def_.faceIndex, &face_->face) != 0) {
    face_->face = nullptr;
    Log::Error("Font: cannot read " + def_.name + " from " + def_.path);
    return *face_;
  }
  // Width 0 tells FreeType to use the same value as the height.
  FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(def_.pixelSize));
  const FT_Size_Metrics& m = face_->face->size->metrics;
  // FreeType gives these metrics in 64ths of a pixel: 1216 is 19 pixels.
  ascender_ = static_cast<float>(m.ascender) / 64.0f;
  descender_ = static_cast<float>(m.descender) / 64.0f;
  lineHeight_ = static_cast<float>(m.height) / 64.0f;
  return *face_;
}

bool Font::IsLoaded() const { return Opened().face != nullptr; }

// The comma opens the face first, so the metric is filled in before it is read.
float Font::Ascender() const { return Opened(), ascender_; }
float Font::Descender() const { return Opened(), descender_; }
float Font::LineHeight() const { return Opened(), lineHeight_; }

bool Font::HasGlyph(char32_t c) const {
  FT_Face face = Opened().face;
  return face && FT_Get_Char_Index(face, c) != 0;
}

const Glyph* Font::GetGlyph(char32_t c) {
  if (const Glyph* g = atlas_.Find(c)) return g;
  if (!Opened().face) return nullptr;
  const FT_UInt index = FT_Get_Char_Index(face_->face, c);
  // Index 0 means the font has no glyph for the character. missing_ limits the warning to once per
  // character, however often the text is drawn.
  if (index == 0) {
    if (std::find(missing_.begin(), missing_.end(), c) == missing_.end()) {
      missing_.push_back(c);
      Log::Warning("Font " + def_.name + ": no glyph for " + CodepointText(c));
    }
    return nullptr;
  }
  if (FT_Load_Glyph(face_->face, index, FT_LOAD_RENDER) != 0) {
    Log::Error("Font " + def_.name + ": cannot render " + CodepointText(c));
    return nullptr;
  }
  // The slot belongs to the face and the next load overwrites it, so the bitmap goes to the atlas
  // right away.
  const FT_GlyphSlot slot = face_->face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const Glyph* g = atlas_.Add(c, bm.buffer, static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.pitch,
                              slot->bitmap_left, slot->bitmap_top, static_cast<float>(slot->advance.x) / 64.0f);
  if (!g) Log::Error("Font " + def_.name + ": glyph atlas is full at " + CodepointText(c));
  return g;
}

float Font::Kerning(char32_t left, char32_t right) const {
  if (!Opened().face || !FT_HAS_KERNING(face_->face)) return 0;
  // Starts at zero, so a failed lookup yields no kerning. A result of -128 moves the pair 2 pixels
  // closer.
  FT_Vector k{};
  FT_Get_Kerning(face_->face, FT_Get_Char_Index(face_->face, left), FT_Get_Char_Index(face_->face, right),
                 FT_KERNING_DEFAULT, &k);
  return static_cast<float>(k.x) / 64.0f;
}

namespace Fonts {

Font& Standard() {
  static Font font({.name = "DejaVu Sans", .path = kStandardPath});
  return font;
}

Font& Additional() {
  static Font font({.name = "Noto Sans CJK", .path = kAdditionalPath, .faceIndex = 0});
  return font;
}

Font& Display() {
  static Font font({.name = "Comfortaa Bold", .path = kDisplayPath});
  return font;
}

Font& StandardBold() {
  static Font font({.name = "DejaVu Sans Bold", .path = kStandardBoldPath});
  return font;
}

Font& AdditionalBold() {
  static Font font({.name = "Noto Sans CJK Bold", .path = kAdditionalBoldPath, .faceIndex = 0});
  return font;
}

}  // namespace Fonts
}  // namespace engine
