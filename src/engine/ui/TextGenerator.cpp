/*
 * Lays out UTF-8 text as lines of glyph quads. Populate runs three steps in a fixed order, each
 * reading the members the one before it filled: Parse removes tags and gives each character a
 * style and glyph, Layout assigns pen positions and breaks lines, and Emit aligns the lines and
 * writes vertices, character positions and link boxes. Best fit repeats the first two steps for
 * each size it tries. Work is done in pixels and only vertices are divided back to canvas units;
 * raw indices count code points with the tags included.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Wide characters allow a line break on either side without a space. U+FFFD, the replacement
// character, is kept out although it lies in the range.
bool IsWide(char32_t c) { return c >= 0x2E80 && c != 0xFFFD; }

// Characters a line of East Asian text may not start with (closing marks, stops, small kana,
// the long-vowel mark) or end with (opening marks), as their typesetting has it.
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kMarks =
      U"、。，．・：；？！」』）］｝〉》〕】〙〗〟ー…‥〜ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
      U"！？），．：；％";
  return kMarks.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view kMarks = U"「『（［｛〈《〔【〘〖〝（";
  return kMarks.find(c) != std::u32string_view::npos;
}

// Never below 1, so a tiny scale still asks the font for a usable size. Size 14 at scale 1.5 gives
// 21.
int PixelSize(int size, float scale) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); }

// A tag's text (between '<' and '>') as ASCII; false when it is too long or not ASCII.
bool TagBody(const std::u32string& cps, size_t open, size_t& close, char* buf, size_t cap) {
  size_t n = 0;
  for (size_t j = open + 1; j < cps.size(); ++j) {
    const char32_t c = cps[j];
    if (c == U'>') {
      close = j;
      buf[n] = 0;
      return n > 0;
    }
    // One place is kept for the terminator, so a 64-byte buffer takes 63 characters. A second '<'
    // ends the attempt, which leaves the first one as plain text.
    if (c >= 0x80 || c == U'<' || n + 1 >= cap) return false;
    buf[n++] = static_cast<char>(c);
  }
  return false;
}

bool StartsWith(const char* s, const char* prefix) {
  // A shorter s stops the loop at its terminator, which differs from the prefix, so nothing past
  // its end is read.
  while (*prefix)
    if (*s++ != *prefix++) return false;
  return true;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts a name or a # value, with or without quotes, and leaves out untouched on failure. Names
// are matched in lower case only.
bool ParseColor(const char* v, Color& out) {
  if (*v == '"') ++v;
  size_t len = 0;
  while (v[len] && v[len] != '"') ++len;
  if (v[0] == '#' && (len == 7 || len == 9)) {
    int ch[4] = {255, 255, 255, 255};
    // Seven characters give three channels and nine give four; alpha stays 255 when it is not
    // given. #FF8000 becomes 255, 128, 0, 255.
    for (size_t k = 0; k < (len - 1) / 2; ++k) {
      const int hi = Hex(v[1 + 2 * k]), lo = Hex(v[2 + 2 * k]);
      if (hi < 0 || lo < 0) return false;
      ch[k] = hi * 16 + lo;
    }
    out = Color::FromBytes(ch[0], ch[1], ch[2], ch[3]);
    return true;
  }
  struct Named {
    const char* name;
    Color c;
  };
  static constexpr Named kNames[] = {
      {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}}, {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},       {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
  };
  for (const Named& n : kNames) {
    const size_t nl = std::char_traits<char>::length(n.name);
    // The length must match too, or a longer word that begins with a colour name would pass.
    if (nl == len && StartsWith(v, n.name)) {
      out = n.c;
      return true;
    }
  }
  return false;
}

}  // namespace

void DecodeUtf8(std::string_view text, std::u32string& out) {
  out.clear();
  // Next moves i forward itself, so the loop has no step of its own.
  for (size_t i = 0; i < text.size();) out.push_back(Utf8::Next(text, i));
}

// Writes one to four bytes: the lead byte carries the length and the top bits, each later byte six
// more bits. U+20AC becomes E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Splits the text into visible characters and tags. A tag that is malformed, unknown or out of
// order is not an error: its characters go through as ordinary text.
void TextGenerator::Parse(std::string_view text, const TextGenerationSettings& s, int baseSize) {
  DecodeUtf8(text, codepoints_);
  rawCount_ = static_cast<int>(codepoints_.size());
  parsed_.clear();
  tagRaw_.clear();
  links_.clear();
  stack_.clear();
  // The base style stays at the bottom of the stack, because a closing tag is accepted only at a
  // depth above 0; stack_.back() is therefore valid throughout.
  stack_.push_back({s.color, baseSize, false, -1});
  // Tag kinds kept beside the style stack so a closing tag pops only its own kind.
  enum Kind : int { kBase, kColor, kSize, kBold, kItalic, kStrike, kLink };
  int kinds[64];
  int depth = 0;
  kinds[depth] = kBase;
  char body[64];
  for (size_t i = 0; i < codepoints_.size(); ++i) {
    const char32_t c = codepoints_[i];
    if (s.richText && c == U'<') {
      size_t close = 0;
      if (TagBody(codepoints_, i, close, body, sizeof body)) {
        const bool closing = body[0] == '/';
        const char* name = closing ? body + 1 : body;
        int kind = -1;
        // Starts as a copy of the enclosing style, so nested tags change one property and inherit
        // the rest.
        Style next = stack_.back();
        bool ok = true;
        bool pushedLink = false;
        if (StartsWith(name, "color")) {
          kind = kColor;
          if (!closing) ok = name[5] == '=' && ParseColor(name + 6, next.color);
        } else if (StartsWith(name, "size")) {
          kind = kSize;
          if (!closing) {
            ok = name[4] == '=';
            int v = 0;
            const char* q = name + 5;
            if (*q == '"') ++q;
            // At least one digit is required. Reading stops once v reaches 10000, which rules out
            // overflow, and a digit still left over rejects the tag: 123456 stops at 12345 with
            // the 6 unread. Zero is rejected as well.
            if (ok) ok = *q >= '0' && *q <= '9';
            while (ok && *q >= '0' && *q <= '9' && v < 10000) v = v * 10 + (*q++ - '0');
            if (ok) ok = (*q == 0 || *q == '"') && v > 0;
            next.size = v;
          }
        } else if (name[0] == 'b' && name[1] == 0) {
          kind = kBold;
        } else if (name[0] == 'i' && name[1] == 0) {
          kind = kItalic;
        } else if (name[0] == 's' && name[1] == 0) {
          kind = kStrike;
          next.strike = true;
        } else if (StartsWith(name, "link")) {
          kind = kLink;
          if (!closing) {
            ok = name[4] == '=' && name[5] != 0;
            if (ok) {
              const char* v = name + 5;
              if (*v == '"') ++v;
              std::string id(v);
              if (!id.empty() && id.back() == '"') id.pop_back();
              next.link = static_cast<int>(links_.size());
              pushedLink = true;
              // The range starts out empty, with lastChar one below firstChar; the closing tag or
              // the pass at the end of Parse sets its real end.
              links_.push_back({std::move(id), static_cast<int>(close) + 1, static_cast<int>(close)});
            }
          }
        } else {
          ok = false;
        }
        // A closing tag must match the innermost open tag and have nothing after its name. In
        // <color=red><size=20>x</color> the last tag meets an open size, so it is shown as text.
        if (ok && closing) ok = depth > 0 && kinds[depth] == kind && name[kind == kColor ? 5 : kind == kSize ? 4 : kind == kLink ? 4 : 1] == 0;
        // Keeps depth inside kinds: up to 63 tags can be open, and a deeper one is shown as text.
        if (ok && !closing) ok = depth + 1 < 64;
        if (ok) {
          if (closing) {
            if (kind == kLink && stack_.back().link >= 0) {
              TextLinkInfo& l = links_[static_cast<size_t>(stack_.back().link)];
              l.lastChar = static_cast<int>(i) - 1;
            }
            stack_.pop_back();
            --depth;
          } else {
            stack_.push_back(next);
            kinds[++depth] = kind;
          }
          // Remembers the raw index of every character in the tag, so that Emit can give those
          // characters a cursor position too.
          for (size_t k = i; k <= close; ++k) tagRaw_.push_back(static_cast<int>(k));
          i = close;
          continue;
        }
        // The link was recorded before the depth check refused its tag, so it is taken back out.
        if (pushedLink) links_.pop_back();
      }
    }
    Glyphed g{c, static_cast<int>(i), stack_.back(), {}};
    if (c != U'\n') {
      UiFont* font = s.font;
      const int px = PixelSize(g.style.size, s.scaleFactor);
      // A character the font lacks is drawn as a question mark.
      if (!font->GetGlyph(c, px, g.glyph)) font->GetGlyph(U'?', px, g.glyph);
    }
    parsed_.push_back(g);
  }
  // A link left open runs to the end of the text.
  for (TextLinkInfo& l : links_)
    if (l.lastChar < l.firstChar) l.lastChar = rawCount_ - 1;
}

// Fills spans_ with half-open ranges of parsed_ and pen_ with x offsets from the start of each
// line. There is at least one span, even for empty text.
void TextGenerator::Layout(const TextGenerationSettings& s, bool wrap, int baseSize) {
  spans_.clear();
  pen_.assign(parsed_.size(), Vector2{});
  // Half a pixel of slack keeps rounding in the advances from wrapping a line that just fits.
  const float limit = s.generationExtents.x * s.scaleFactor + 0.5f;
  const int n = static_cast<int>(parsed_.size());
  int ls = 0;
  int k = 0;
  float x = 0;
  int lastBreak = -1;
  brokeWord_ = false;
  auto endLine = [&](int last) {
    spans_.push_back({ls, last, 0, 0});
    ls = last;
    x = 0;
    lastBreak = -1;
  };
  while (k < n) {
    const Glyphed& g = parsed_[static_cast<size_t>(k)];
    if (g.c == U'\n') {
      pen_[static_cast<size_t>(k)] = {x, 0};
      // The newline belongs to the line it ends, so text ending in one gets an empty last line.
      endLine(k + 1);
      k = ls;
      continue;
    }
    const float adv = g.glyph.advance;
    // A wide character may begin a line if neither it nor the character before it forbids the
    // break.
    if (IsWide(g.c) && k > ls && !NoLineStart(g.c) && !NoLineEnd(parsed_[static_cast<size_t>(k - 1)].c)) lastBreak = k;
    // Spaces never wrap but hang past the edge. Requiring k > ls leaves at least one character on
    // each line, so a box narrower than a glyph cannot stall the loop.
    if (wrap && k > ls && g.c != U' ' && x + adv > limit) {
      // Goes back to the last allowed break, or cuts the word here if the line has none. With
      // advances of 10 and a 45-pixel box, "aa bb" overflows at index 4; the break recorded at 3
      // ends the line there, and both b's are placed again on the next line.
      const int at = lastBreak > ls ? lastBreak : k;
      if (lastBreak <= ls) brokeWord_ = true;
      endLine(at);
      k = at;
      continue;
    }
    pen_[static_cast<size_t>(k)] = {x, 0};
    x += adv;
    const bool nextMayStart = k + 1 >= n || !NoLineStart(parsed_[static_cast<size_t>(k + 1)].c);
    if (g.c == U' ' || (IsWide(g.c) && !NoLineEnd(g.c) && nextMayStart)) lastBreak = k + 1;
    ++k;
  }
  spans_.push_back({ls, n, 0, 0});

  const int basePx = PixelSize(baseSize, s.scaleFactor);
  for (LineSpan& sp : spans_) {
    float width = 0, ascent = 0;
    for (int j = sp.first; j < sp.last; ++j) {
      const Glyphed& g = parsed_[static_cast<size_t>(j)];
      if (g.c == U'\n') continue;
      const int px = PixelSize(g.style.size, s.scaleFactor);
      ascent = std::max(ascent, s.font->Ascent(px));
      // Spaces do not extend the width, so trailing ones do not shift centred or right-aligned
      // lines.
      if (g.c != U' ') width = std::max(width, pen_[static_cast<size_t>(j)].x + g.glyph.advance);
    }
    // Lines that are empty or hold only a newline take their ascent from the base size.
    if (ascent == 0) ascent = s.font->Ascent(basePx);
    sp.width = width;
    sp.ascent = ascent;
  }
}

bool TextGenerator::Fits(const TextGenerationSettings& s) const {
  float widest = 0;
  for (const LineSpan& sp : spans_) widest = std::max(widest, sp.width);
  return widest <= s.generationExtents.x * s.scaleFactor + 0.5f;
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  verts_.clear();
  chars_.clear();
  lines_.clear();
  linkBoxes_.clear();
  linkOf_.clear();
  characterCount_ = 0;
  extents_ = {};
  if (!settings.font) {
    Log::Error("TextGenerator: no font set");
    // Parse would normally clear the links; without it the old ones would remain.
    links_.clear();
    return false;
  }
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  int size = settings.fontSize;
  if (settings.resizeTextForBestFit) {
    // The largest size whose lines fit the box without breaking a word, found by bisection
    // (the smallest size when none does).
    int lo = std::max(1, settings.resizeTextMinSize), hi = std::max(lo, settings.resizeTextMaxSize);
    const float boxH = settings.generationExtents.y * settings.scaleFactor + 0.5f;
    auto fits = [&](int sz) {
      // Each size needs a fresh parse, since glyphs and size tags are resolved there.
      Parse(text, settings, sz);
      Layout(settings, wrap, sz);
      float total = 0;
      for (const LineSpan& sp : spans_) {
        float h = 0;
        for (int j = sp.first; j < sp.last; ++j)
          h = std::max(h, settings.font->LineHeight(PixelSize(parsed_[static_cast<size_t>(j)].style.size, settings.scaleFactor)));
        if (h == 0) h = settings.font->LineHeight(PixelSize(sz, settings.scaleFactor));
        total += h * settings.lineSpacing;
      }
      return total <= boxH && Fits(settings) && !brokeWord_;
    };
    int best = lo;
    while (lo <= hi) {
      // With limits 10 and 40 the first try is 25. If it fits, the range becomes 26..40 and 33 is
      // next; if that fails, 26..32 remains and 29 follows.
      const int mid = (lo + hi) / 2;
      if (fits(mid)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = best;
  }
  fontSizeUsed_ = size;
  // Repeated after the search because the last size tried need not be the best one.
  Parse(text, settings, size);
  Layout(settings, wrap, size);
  Emit(settings);
  return true;
}

void TextGenerator::Emit(const TextGenerationSettings& s) {
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1;
  const float W = s.generationExtents.x * scale, H = s.generationExtents.y * scale;
  // The origin is the pivot: a box 200 wide with pivot 0.5 has its left edge at -100.
  const float left = -s.pivot.x * W, top = (1 - s.pivot.y) * H;
  const int anchor = static_cast<int>(s.textAnchor);
  // The anchor value is split into a column (remainder) and a row (quotient), each turned into 0,
  // 0.5 or 1. Value 5 gives hf 1, the right side, and vf 0.5, the middle.
  const float hf = static_cast<float>(anchor % 3) * 0.5f, vf = static_cast<float>(anchor / 3) * 0.5f;
  const int basePx = PixelSize(fontSizeUsed_, scale);

  // Line heights, and the lines that fit when truncating.
  size_t kept = 0;
  float total = 0;
  for (size_t li = 0; li < spans_.size(); ++li) {
    const LineSpan& sp = spans_[li];
    float h = 0;
    for (int j = sp.first; j < sp.last; ++j)
      h = std::max(h, s.font->LineHeight(PixelSize(parsed_[static_cast<size_t>(j)].style.size, scale)));
    if (h == 0) h = s.font->LineHeight(basePx);
    h *= s.lineSpacing;
    // The first line that does not fit ends the loop, so later lines are dropped even if they are
    // shorter.
    if (s.verticalOverflow == VerticalWrapMode::Truncate && total + h > H + 0.5f) break;
    total += h;
    lines_.push_back({0, static_cast<int>(std::lround(h)), 0});
    ++kept;
  }
  // The free height is shared out by vf. With H 100, total 40, vf 0.5 and top 50, the text starts
  // at 20. Rounding puts it on whole pixels.
  const float yTop = std::round(top - vf * (H - total));

  chars_.assign(static_cast<size_t>(rawCount_), UICharInfo{});
  float lineTop = yTop;
  float widest = 0;
  int lastRaw = -1;
  for (size_t li = 0; li < kept; ++li) {
    const LineSpan& sp = spans_[li];
    const float h = static_cast<float>(lines_[li].height);
    const float x0 = std::round(left + hf * (W - sp.width));
    const float baseline = lineTop - std::round(sp.ascent);
    lines_[li].topY = lineTop;
    // An empty line has no character of its own, so it starts one past the character before it: in
    // "a" plus a newline, the second line starts at index 2.
    int startRaw;
    if (sp.first < sp.last) startRaw = parsed_[static_cast<size_t>(sp.first)].raw;
    else startRaw = sp.first > 0 ? parsed_[static_cast<size_t>(sp.first - 1)].raw + 1 : 0;
    lines_[li].startCharIdx = startRaw;
    widest = std::max(widest, sp.width);
    for (int j = sp.first; j < sp.last; ++j) {
      const Glyphed& g = parsed_[static_cast<size_t>(j)];
      const float px = x0 + pen_[static_cast<size_t>(j)].x;
      chars_[static_cast<size_t>(g.raw)] = {{px, lineTop}, g.c == U'\n' ? 0.f : g.glyph.advance};
      lastRaw = g.raw;
      if (g.c == U'\n') continue;
      const float gx = px + g.glyph.bearingX;
      const float gt = baseline + g.glyph.bearingY;
      const float gb = gt - g.glyph.height;
      // Corners run from bottom left through top left and top right to bottom right, the same
      // order as the texture coordinates below.
      const Vector2 p[4] = {{gx / scale, gb / scale}, {gx / scale, gt / scale},
                            {(gx + g.glyph.width) / scale, gt / scale}, {(gx + g.glyph.width) / scale, gb / scale}};
      const Rect& uv = g.glyph.uv;
      const Vector2 t[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
      AddQuad(verts_, p, t, g.style.color, g.glyph.texture);
      if (g.style.link >= 0) {
        // Kept in pixels and as tall as the line, with linkOf_ holding the link for the box at the
        // same index.
        linkBoxes_.push_back({px, lineTop - h, g.glyph.advance, h});
        linkOf_.push_back(g.style.link);
      }
    }
    lineTop -= h;
  }
  // Strike lines, after every character quad.
  for (size_t li = 0; li < kept; ++li) {
    const LineSpan& sp = spans_[li];
    const float x0 = std::round(left + hf * (W - sp.width));
    const float baseline = lines_[li].topY - std::round(sp.ascent);
    for (int j = sp.first; j < sp.last;) {
      const Glyphed& g = parsed_[static_cast<size_t>(j)];
      if (!g.style.strike || g.c == U'\n') {
        ++j;
        continue;
      }
      // Neighbouring struck characters share one bar, which takes its colour and thickness from
      // the first of them.
      int e = j;
      float x1 = 0;
      while (e < sp.last && parsed_[static_cast<size_t>(e)].style.strike && parsed_[static_cast<size_t>(e)].c != U'\n') {
        x1 = pen_[static_cast<size_t>(e)].x + parsed_[static_cast<size_t>(e)].glyph.advance;
        ++e;
      }
      const int px = PixelSize(g.style.size, scale);
      // A twelfth of the pixel size and at least one pixel: 24 gives 2.
      const float thick = std::max(1.f, std::round(static_cast<float>(px) / 12.f));
      const float y = baseline + std::round(s.font->Ascent(px) * 0.35f);
      const float xa = x0 + pen_[static_cast<size_t>(j)].x, xb = x0 + x1;
      const Vector2 p[4] = {{xa / scale, (y - thick * 0.5f) / scale}, {xa / scale, (y + thick * 0.5f) / scale},
                            {xb / scale, (y + thick * 0.5f) / scale}, {xb / scale, (y - thick * 0.5f) / scale}};
      const Texture* tex = nullptr;
      Rect uv;
      s.font->SolidSpot(tex, uv);
      // All four corners sample one point, so the bar comes out in a flat colour.
      const Vector2 c = uv.Center();
      const Vector2 t[4] = {c, c, c, c};
      AddQuad(verts_, p, t, g.style.color, tex);
      j = e;
    }
  }
  // Tags sit at the pen of the character that follows them.
  for (size_t r = tagRaw_.size(); r-- > 0;) {
    // Running from last to first means the right-hand neighbour is already placed, so in <b><i>x
    // every tag character ends up at the pen of x with no width.
    const auto idx = static_cast<size_t>(tagRaw_[r]);
    if (idx + 1 < chars_.size()) chars_[idx] = {chars_[idx + 1].cursorPos, 0};
  }
  // When lines were cut off, the count ends after the last character placed, and is 0 if no line
  // was kept.
  characterCount_ = kept == spans_.size() ? rawCount_ : lastRaw + 1;
  extents_ = {widest, total};
}

// Measures in pixels with wrapping off, so only newlines split the text and the widest line
// counts. It replaces the generator's previous layout.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  if (!Populate(text, s)) return 0;
  return extents_.x;
}

// Wrapping stays as set, so the result depends on the width of the box; truncation is off so that
// all lines count.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  if (!Populate(text, s)) return 0;
  return extents_.y;
}

// The point is in pixels from the pivot, like the boxes. The pointer returned goes stale at the
// next Populate.
const TextLinkInfo* TextGenerator::LinkAt(Vector2 point) const {
  for (size_t i = 0; i < linkBoxes_.size(); ++i)
    if (linkBoxes_[i].Contains(point)) return &links_[static_cast<size_t>(linkOf_[i])];
  return nullptr;
}

}  // namespace engine
