/*
 * Follows text from layout into a font's glyph atlas and checks what comes out. Layouts and single
 * glyph requests fill the atlas, and the tests then read back quads, glyph counts, texture
 * versions, raw pixels and log lines. Some use the fonts handed out by Fonts, while those that
 * need a small atlas or a known name in the log build their own Font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace {

using namespace engine;

TEST(FontTest, StandardFontCoversLatinCyrillicGreekAndVietnamese) {
  Font& f = Fonts::Standard();
  ASSERT_TRUE(f.IsLoaded());
  for (char32_t c : {U'A', U'ß', U'Ж', U'Ω', U'ế', U'ư', U'đ'}) EXPECT_TRUE(f.HasGlyph(c)) << static_cast<int>(c);
  EXPECT_FALSE(f.HasGlyph(U'中'));
}

TEST(FontTest, AdditionalFontCoversChineseJapaneseAndKorean) {
  Font& f = Fonts::Additional();
  ASSERT_TRUE(f.IsLoaded());
  for (char32_t c : {U'中', U'あ', U'カ', U'한'}) EXPECT_TRUE(f.HasGlyph(c)) << static_cast<int>(c);
}

TEST(FontTest, GlyphsAreRasterisedOnceIntoTheAtlas) {
  Font& f = Fonts::Standard();
  std::vector<GlyphQuad> quads;
  TextLayout::Layout(f, "Atlas", {}, quads);
  // The font is shared and may already hold glyphs, so the test compares against this count, not a
  // fixed number.
  const int glyphs = f.Atlas().GlyphCount();
  const uint32_t version = f.Atlas().GetTexture()->Version();
  TextLayout::Layout(f, "Atlas Atlas", {}, quads);
  EXPECT_EQ(f.Atlas().GlyphCount(), glyphs + 1) << "only the space is new";
  TextLayout::Layout(f, "Atlas Atlas", {}, quads);
  // The two layouts since the version was read raise it by one together: the space changed the
  // texture once and the repeat left it alone.
  EXPECT_EQ(f.Atlas().GetTexture()->Version(), version + 1);
  // Eleven characters less the space give 10. The vector also served the earlier layouts, so
  // Layout has to replace its contents, not append to them.
  EXPECT_EQ(quads.size(), 10u) << "a space has no quad";
}

TEST(FontTest, AtlasHoldsCoverageAsAlphaAndGrowsWithItsShelves) {
  // At 24 pixels a glyph, an atlas of 128 by 128 is small enough for the loops below to fill.
  Font font({.name = "Test Sans", .path = Fonts::kStandardPath, .pixelSize = 24, .atlasSize = 128});
  const Image& img = font.Atlas().GetTexture()->image;
  EXPECT_EQ(img.format, PixelFormat::Alpha8);
  EXPECT_EQ(img.StoredRows(), 0) << "an empty atlas holds no rows";

  const Glyph* g = font.GetGlyph(U'M');
  ASSERT_NE(g, nullptr);
  const int held = img.StoredRows();
  EXPECT_GE(held, g->height);
  EXPECT_LT(held, img.height);
  // The glyph's box, found from its texture coordinates, holds solid white coverage.
  const int x0 = static_cast<int>(g->u0 * 128 + 0.5f), y0 = static_cast<int>((1 - g->v1) * 128 + 0.5f);
  float most = 0;
  // Image rows count from the top while v counts from the bottom, hence the 1 - v1 in y0.
  for (int y = y0; y < y0 + g->height; ++y)
    for (int x = x0; x < x0 + g->width; ++x) {
      const Color c = img.Pixel(x, y);
      EXPECT_EQ(c.r + c.g + c.b, 3.f);
      most = std::max(most, c.a);
    }
  EXPECT_EQ(most, 1.f);
  EXPECT_EQ(img.Pixel(x0, img.height - 1).a, 0.f) << "rows not held read clear";

  // Filling it: the rows held never pass the atlas, and the first glyph that does not fit is
  // refused with an error.
  LogCapture log;
  // Both loops stop at the first refusal, and the Cyrillic letters are only needed if the Latin
  // range leaves room.
  for (char32_t c = U'A'; c <= U'z' && !log.ContainsPrefix("Font Test Sans: glyph atlas is full"); ++c) font.GetGlyph(c);
  for (char32_t c = U'\u0410'; c <= U'\u044f' && !log.ContainsPrefix("Font Test Sans: glyph atlas is full"); ++c) font.GetGlyph(c);
  EXPECT_EQ(log.CountPrefix("Font Test Sans: glyph atlas is full at U+"), 1);
  EXPECT_EQ(img.StoredRows(), 128);
  EXPECT_EQ(img.pixels.size(), 128u * 128u);
}

TEST(FontTest, MissingGlyphIsCountedAndLoggedOnce) {
  Font font({.name = "Test Sans", .path = Fonts::kStandardPath, .atlasSize = 256});
  LogCapture log;
  std::vector<GlyphQuad> quads;
  TextLayout::Layout(font, "中文中", {}, quads);
  TextLayout::Layout(font, "中", {}, quads);
  // Four characters were missed, but only two different ones, so a repeated miss does not count
  // again.
  EXPECT_EQ(font.MissingGlyphCount(), 2);
  EXPECT_EQ(log.Count("Font Test Sans: no glyph for U+4E2D"), 1);
  EXPECT_TRUE(quads.empty());
}

TEST(FontTest, MissingFontFileLogsAndLaysOutNothing) {
  LogCapture log;
  Font font({.name = "Gone", .path = "/nonexistent/font.ttf"});
  EXPECT_FALSE(font.IsLoaded());
  EXPECT_TRUE(log.Contains("Font: cannot read Gone from /nonexistent/font.ttf"));
  std::vector<GlyphQuad> quads;
  EXPECT_EQ(TextLayout::Layout(font, "abc", {}, quads).width, 0);
}

TEST(FontTest, LayoutAlignsLinesAndWrapsAtSpaces) {
  Font& f = Fonts::Standard();
  std::vector<GlyphQuad> quads;
  TextLayoutSettings st;
  st.alignment = TextAlignment::Center;
  const TextMetrics one = TextLayout::Layout(f, "wide line", st, quads);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_NEAR(quads.front().min.x, -quads.back().max.x, f.PixelSize() * 0.2f) << "centred about x = 0";
  const TextMetrics two = TextLayout::Layout(f, "wide\nline", st, quads);
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_GT(two.height, one.height);
  // Seven tenths of the one-line width cannot hold both words, so the line has to break at its
  // space.
  st.maxWidth = one.width * 0.7f;
  EXPECT_EQ(TextLayout::Layout(f, "wide line", st, quads).lineCount, 2);
  // Malformed UTF-8 does not crash and lays out the rest.
  EXPECT_EQ(TextLayout::Layout(f, std::string_view("a\xff" "b", 3), {}, quads).lineCount, 1);
}

}  // namespace
