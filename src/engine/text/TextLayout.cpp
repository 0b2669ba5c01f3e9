/*
 * Turns UTF-8 text into positioned glyph quads in two passes. The first walks the code points with
 * a pen, appends quads as if left-aligned and notes each line's quad range and width. The second
 * shifts those ranges for alignment and anchor, which has to wait because it needs the final
 * widths and line count. Asking the font for glyphs may rasterise them into its atlas along the
 * way.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace engine::TextLayout {

TextMetrics Layout(Font& font, std::string_view text, const TextLayoutSettings& st, std::vector<GlyphQuad>& out) {
  out.clear();
  TextMetrics metrics;
  if (!font.IsLoaded()) return metrics;
  const float lineHeight = font.LineHeight() * st.lineSpacing * st.scale;
  // First pass: quads on lines starting at x = 0, baseline of line n at -n * lineHeight.
  struct Line {
    // Half-open range of indices into out; an empty line has first == end.
    size_t first = 0, end = 0;
    float width = 0;
  };
  std::vector<Line> lines(1);
  float penX = 0;
  int line = 0;
  char32_t prev = 0;
  // The break candidate: the index of the first quad after the space and the pen position past it.
  // Both mean something only while haveSpace is true.
  size_t lastSpaceQuad = 0;
  float widthAtSpace = 0;
  bool haveSpace = false;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = Utf8::Next(text, i);
    if (c == '\n') {
      lines.back().end = out.size();
      lines.back().width = penX;
      lines.push_back({out.size(), out.size(), 0});
      ++line;
      penX = 0;
      prev = 0;
      haveSpace = false;
      continue;
    }
    const Glyph* g = font.GetGlyph(c);
    // prev is left alone, so the next glyph is kerned against the last one the font had.
    if (!g) continue;
    if (prev) penX += font.Kerning(prev, c) * st.scale;
    prev = c;
    const float advance = g->advance * st.scale;
    // A space does not trigger a break itself, and a word with no space before it on the line runs
    // past the maximum.
    if (st.maxWidth > 0 && c != ' ' && penX + advance > st.maxWidth && haveSpace) {
      // Break at the last space: move the quads after it to a new line.
      const float shift = widthAtSpace;
      // With a maximum of 100, a space of 10 ending at 60, the pen at 95 and an advance of 12, the
      // old line closes at width 50 and the pen moves to 35 on the new one.
      lines.back().end = lastSpaceQuad;
      const Glyph* space = font.GetGlyph(' ');
      lines.back().width = widthAtSpace - (space ? space->advance * st.scale : 0);
      lines.push_back({lastSpaceQuad, lastSpaceQuad, 0});
      ++line;
      for (size_t q = lastSpaceQuad; q < out.size(); ++q) {
        out[q].min.x -= shift;
        out[q].max.x -= shift;
        out[q].min.y -= lineHeight;
        out[q].max.y -= lineHeight;
      }
      penX -= shift;
      haveSpace = false;
    }
    if (c == ' ') {
      haveSpace = true;
      lastSpaceQuad = out.size();
      widthAtSpace = penX + advance;
    }
    // Blank glyphs such as the space add no quad and only move the pen.
    if (g->width > 0 && g->height > 0) {
      GlyphQuad q;
      const float baseline = -static_cast<float>(line) * lineHeight;
      q.min = {penX + static_cast<float>(g->bearingX) * st.scale, baseline + static_cast<float>(g->bearingY - g->height) * st.scale};
      q.max = {q.min.x + static_cast<float>(g->width) * st.scale, baseline + static_cast<float>(g->bearingY) * st.scale};
      q.uvMin = {g->u0, g->v0};
      q.uvMax = {g->u1, g->v1};
      out.push_back(q);
    }
    penX += advance;
  }
  lines.back().end = out.size();
  lines.back().width = penX;

  metrics.lineCount = static_cast<int>(lines.size());
  for (const Line& l : lines) metrics.width = std::max(metrics.width, l.width);
  const float ascent = font.Ascender() * st.scale;
  // The descender is negative, so subtracting it adds height: ascent 38, descender -10 and three
  // lines of 50 give 48 + 100 = 148.
  metrics.height = ascent - font.Descender() * st.scale + lineHeight * static_cast<float>(lines.size() - 1);
  // Second pass: alignment per line and the vertical anchor.
  float dy = 0;
  // The first baseline is at 0 so far, with the text's top at ascent. With the numbers above,
  // Lower shifts by -38 + 148 = 110, which puts the last baseline at 10 and the bottom of its
  // descent at 0.
  switch (st.anchorY) {
    case TextAnchorY::Upper: dy = -ascent; break;
    case TextAnchorY::Middle: dy = -ascent + metrics.height * 0.5f; break;
    case TextAnchorY::Lower: dy = -ascent + metrics.height; break;
  }
  for (const Line& l : lines) {
    float dx = 0;
    if (st.alignment == TextAlignment::Center) dx = -l.width * 0.5f;
    if (st.alignment == TextAlignment::Right) dx = -l.width;
    for (size_t q = l.first; q < l.end; ++q) {
      out[q].min += Vector2{dx, dy};
      out[q].max += Vector2{dx, dy};
    }
  }
  return metrics;
}

}  // namespace engine::TextLayout
