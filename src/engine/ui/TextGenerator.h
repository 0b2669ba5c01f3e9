#pragma once
// Lays a text out in a box: line breaks at newlines and (when wrapping) between words or
// before wide characters, nine alignments, best fit between a minimum and a maximum size,
// and rich-text tags <color=#rrggbb[aa]|name>, <size=N>, <b>, <i>, <s> (struck through) and
// <link="id">. Positions are in generation pixels (canvas units times the scale factor),
// relative to the box's pivot, y up. Character indices count code points of the text as
// given, tags included (a tag's characters sit at the pen with no width). Every visible
// character, spaces included, gives one quad of six vertices in text order; strike lines
// follow after the last character. The same text and settings give the same numbers on
// every run.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UIVertex.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
  UiFont* font = nullptr;
  int fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 generationExtents;  // the box, canvas units
  Vector2 pivot{0.5f, 0.5f};
  Color color = Color::Black();
  float scaleFactor = 1;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
};

struct UICharInfo {
  Vector2 cursorPos;  // pen position at the line's top
  float charWidth = 0;
};

struct UILineInfo {
  int startCharIdx = 0;
  int height = 0;
  float topY = 0;
};

struct TextLinkInfo {
  std::string id;
  int firstChar = 0;  // code point indices of the linked characters, inclusive
  int lastChar = -1;
};

class TextGenerator {
 public:
  // Lays the text out; false when there is no font (an error is logged once per call site).
  bool Populate(std::string_view text, const TextGenerationSettings& settings);

  const std::vector<UIVertex>& Verts() const { return verts_; }
  const std::vector<UICharInfo>& Characters() const { return chars_; }
  const std::vector<UILineInfo>& Lines() const { return lines_; }
  const std::vector<TextLinkInfo>& Links() const { return links_; }
  int CharacterCount() const { return characterCount_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  int FontSizeUsedForBestFit() const { return fontSizeUsed_; }
  // Size of the laid-out lines, generation pixels.
  Vector2 Extents() const { return extents_; }

  // Width of the longest line laid out without wrapping, generation pixels.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

  // The link under a point (generation pixels, relative to the pivot), or nullptr.
  const TextLinkInfo* LinkAt(Vector2 point) const;

 private:
  struct Style {
    Color color;
    int size = 14;
    bool strike = false;
    int link = -1;
  };
  struct Glyphed {
    char32_t c;
    int raw;  // code point index in the text
    Style style;
    GlyphInfo glyph;
  };
  void Parse(std::string_view text, const TextGenerationSettings& s, int baseSize);
  // Lays out parsed_ at a size; fills lines_ and positions. Returns the fitted extents.
  void Layout(const TextGenerationSettings& s, bool wrap, int baseSize);
  bool Fits(const TextGenerationSettings& s) const;
  void Emit(const TextGenerationSettings& s);

  std::vector<Glyphed> parsed_;
  std::vector<int> tagRaw_;  // raw indices that belong to tags
  std::vector<Style> stack_;
  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> chars_;
  std::vector<UILineInfo> lines_;
  struct LineSpan {
    int first, last;  // parsed_ indices [first, last)
    float width;
    float ascent;
  };
  std::vector<LineSpan> spans_;
  std::vector<Vector2> pen_;  // per parsed_ char: pen x, line index as y
  std::vector<TextLinkInfo> links_;
  std::vector<Rect> linkBoxes_;  // per laid-out visible char of links: box, with link index in linkOf_
  std::vector<int> linkOf_;
  std::u32string codepoints_;
  int characterCount_ = 0;
  int fontSizeUsed_ = 0;
  // The last layout broke a line inside a word (no space or wide character to break at).
  bool brokeWord_ = false;
  int rawCount_ = 0;
  Vector2 extents_;
};

// Decodes UTF-8 into code points; an invalid byte becomes U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& out);
void AppendUtf8(char32_t c, std::string& out);

}  // namespace engine
