// Text layout metrics, alignment, wrapping, best fit and rich text.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/AtlasUiFont.h"
#include "engine/ui/TextGenerator.h"

namespace {

using engine::TextAnchor;
using engine::TextGenerationSettings;
using engine::TextGenerator;

TextGenerationSettings Box(float w, float h, int size = 20) {
  TextGenerationSettings s;
  s.font = &engine::BuiltinFont::Shared();
  s.fontSize = size;
  s.generationExtents = {w, h};
  s.pivot = {0, 1};  // origin at the box's top-left
  return s;
}

std::vector<int> LineStarts(const TextGenerator& g) {
  std::vector<int> out;
  for (const auto& l : g.Lines()) out.push_back(l.startCharIdx);
  return out;
}

TEST(TextLayout, LinesCharactersAndRepeatability) {
  TextGenerator a, b;
  ASSERT_TRUE(a.Populate("ab cd\nef", Box(500, 300)));
  ASSERT_TRUE(b.Populate("ab cd\nef", Box(500, 300)));
  EXPECT_EQ(a.LineCount(), 2);
  EXPECT_EQ(LineStarts(a), (std::vector<int>{0, 6}));
  EXPECT_EQ(a.CharacterCount(), 8);
  const auto& c = a.Characters();
  for (int i = 1; i < 5; ++i) EXPECT_GT(c[i].cursorPos.x, c[i - 1].cursorPos.x) << i;
  EXPECT_GT(c[7].cursorPos.x, c[6].cursorPos.x);
  EXPECT_EQ(c[6].cursorPos.x, c[0].cursorPos.x);
  EXPECT_EQ(a.Lines()[1].topY, a.Lines()[0].topY - static_cast<float>(a.Lines()[0].height));
  EXPECT_EQ(c[6].cursorPos.y, a.Lines()[1].topY);
  // Seven visible characters (the newline draws nothing): six vertices each.
  EXPECT_EQ(a.Verts().size(), 7u * 6u);
  ASSERT_EQ(a.Verts().size(), b.Verts().size());
  for (size_t i = 0; i < a.Verts().size(); ++i) EXPECT_EQ(a.Verts()[i].position, b.Verts()[i].position);
}

TEST(TextLayout, NineAlignmentsPlaceTheBlock) {
  // Builtin metrics at 20 px: advance 12, line height 23.
  struct Case {
    TextAnchor anchor;
    float x, top;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},       {TextAnchor::UpperCenter, 38, 0},    {TextAnchor::UpperRight, 76, 0},
      {TextAnchor::MiddleLeft, 0, -39},    {TextAnchor::MiddleCenter, 38, -39}, {TextAnchor::MiddleRight, 76, -39},
      {TextAnchor::LowerLeft, 0, -77},     {TextAnchor::LowerCenter, 38, -77},  {TextAnchor::LowerRight, 76, -77},
  };
  for (const Case& c : cases) {
    TextGenerationSettings s = Box(100, 100);
    s.textAnchor = c.anchor;
    TextGenerator g;
    g.Populate("ab", s);
    EXPECT_EQ(g.Characters()[0].cursorPos.x, c.x) << static_cast<int>(c.anchor);
    EXPECT_EQ(g.Lines()[0].topY, c.top) << static_cast<int>(c.anchor);
  }
}

TEST(TextLayout, WrapsBetweenWordsAndBeforeWideCharacters) {
  TextGenerator g;
  g.Populate("aaa bbb ccc", Box(90, 300));  // 7 letters fit in 90 px at 12 px each
  EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 8}));
  g.Populate("aaa bbb ccc", Box(60, 300));
  EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 4, 8}));
  g.Populate("aaaaaaaaaa", Box(90, 300));  // one long word breaks where it must
  EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 7}));
  g.Populate("日本語のテキスト", Box(90, 300));  // 20 px each: four a line
  EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 4}));
  // A closing mark or a small kana never starts a line, an opening mark never ends one: the
  // break moves back a character.
  for (const char* text : {"日本語の。キスト", "日本語のょキスト", "日本語「テキスト"}) {
    g.Populate(text, Box(90, 300));
    EXPECT_EQ(LineStarts(g), (std::vector<int>{0, 3, 7})) << text;
  }
  TextGenerationSettings s = Box(90, 300);
  s.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  g.Populate("aaa bbb ccc", s);
  EXPECT_EQ(g.LineCount(), 1);
}

TEST(TextLayout, TruncateDropsLinesThatDoNotFit) {
  TextGenerator g;
  g.Populate("a\nb\nc", Box(100, 50));  // two 23 px lines fit in 50
  EXPECT_EQ(g.LineCount(), 2);
  EXPECT_EQ(g.CharacterCount(), 4);  // through the second line's newline
  TextGenerationSettings s = Box(100, 50);
  s.verticalOverflow = engine::VerticalWrapMode::Overflow;
  g.Populate("a\nb\nc", s);
  EXPECT_EQ(g.LineCount(), 3);
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
  TextGenerationSettings s = Box(120, 40);
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 10;
  s.resizeTextMaxSize = 60;
  TextGenerator g;
  g.Populate("abcde", s);
  // Five letters fit the width up to size 40; one line of 1.15 x size fits 40 px up to 35.
  EXPECT_EQ(g.FontSizeUsedForBestFit(), 35);
  EXPECT_LE(g.Extents().x, 120.5f);
  EXPECT_LE(g.Extents().y, 40.5f);
  s.resizeTextMaxSize = 20;
  g.Populate("abcde", s);
  EXPECT_EQ(g.FontSizeUsedForBestFit(), 20);
}

// A word is shrunk to its line rather than broken over two, though two lines would fit the box
// at a larger size; words still wrap at their spaces.
TEST(TextLayout, BestFitKeepsAWordWhole) {
  TextGenerationSettings s = Box(120, 100);
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 10;
  s.resizeTextMaxSize = 60;
  TextGenerator g;
  g.Populate("abcdefgh", s);  // eight letters of 0.6 x size: one line up to size 25
  EXPECT_EQ(g.FontSizeUsedForBestFit(), 25);
  EXPECT_EQ(g.LineCount(), 1);
  g.Populate("abcd efgh", s);  // two lines of four letters: up to size 43 by the height
  EXPECT_EQ(g.LineCount(), 2);
  EXPECT_GT(g.FontSizeUsedForBestFit(), 25);
  s.resizeTextMinSize = s.resizeTextMaxSize = 40;
  g.Populate("abcdefgh", s);  // no size keeps it whole: the smallest breaks it
  EXPECT_EQ(g.FontSizeUsedForBestFit(), 40);
  EXPECT_EQ(g.LineCount(), 2);
}

TEST(TextLayout, PreferredWidthIgnoresTheBox) {
  TextGenerator g;
  EXPECT_EQ(g.GetPreferredWidth("abcdef  ", Box(10, 10)), 72);
  EXPECT_EQ(g.GetPreferredWidth("ab\nabcd", Box(10, 10)), 48);
}

TEST(TextLayout, RichTextTagsColourSizeLinkAndStrike) {
  TextGenerator g;
  const char* text = "a<color=#ff0000>b</color><size=40>c</size><link=\"shop\">d</link><s>e</s>";
  g.Populate(text, Box(500, 300));
  // Five visible letters and one strike line.
  ASSERT_EQ(g.Verts().size(), 6u * 6u);
  EXPECT_EQ(g.Verts()[0].color, engine::Color::Black());
  EXPECT_EQ(g.Verts()[6].color, (engine::Color{1, 0, 0, 1}));
  const float h20 = g.Verts()[1].position.y - g.Verts()[0].position.y;
  const float h40 = g.Verts()[13].position.y - g.Verts()[12].position.y;
  EXPECT_EQ(h40, 2 * h20);
  EXPECT_EQ(g.Lines()[0].height, 46);
  // Tag characters take no room: 'b' sits right after 'a', and the tag at the pen.
  const auto& ch = g.Characters();
  EXPECT_EQ(ch[16].cursorPos.x, 12);
  EXPECT_EQ(ch[1].cursorPos.x, 12);
  EXPECT_EQ(ch[1].charWidth, 0);
  ASSERT_EQ(g.Links().size(), 1u);
  EXPECT_EQ(g.Links()[0].id, "shop");
  const float dx = ch[g.Links()[0].firstChar].cursorPos.x + 2;
  ASSERT_NE(g.LinkAt({dx, -10}), nullptr);
  EXPECT_EQ(g.LinkAt({dx, -10})->id, "shop");
  EXPECT_EQ(g.LinkAt({1, -10}), nullptr);
}

TEST(TextLayout, BrokenTagsAndBadUtf8AreShownAsText) {
  TextGenerator g;
  g.Populate("<color=nope>x</size><", Box(500, 300));
  EXPECT_EQ(g.Verts().size(), 21u * 6u);
  g.Populate("a\xff" "b", Box(500, 300));
  EXPECT_EQ(g.CharacterCount(), 3);
  TextGenerationSettings plain = Box(500, 300);
  plain.richText = false;
  g.Populate("<b>x</b>", plain);
  EXPECT_EQ(g.Verts().size(), 8u * 6u);
}

TEST(TextLayout, NoFontIsAnError) {
  TextGenerator g;
  TextGenerationSettings s;
  EXPECT_FALSE(g.Populate("abc", s));
  EXPECT_EQ(g.LineCount(), 0);
}

class TextWidgetTest : public test::UiTest {};

TEST_F(TextWidgetTest, TextRebuildsWhenItsBoxOrScaleChanges) {
  world.BeginBuild();
  engine::GameObject* canvas = Canvas();
  engine::Text* text = Box(canvas, {.sizeDelta = {60, 200}})->AddComponent<engine::Text>(
      engine::TextDef{.text = "aaa bbb", .fontSize = 20});
  world.EndBuild();
  Frame();
  EXPECT_EQ(text->CachedTextGenerator().LineCount(), 2);
  text->Rect().SetSizeDelta({200, 200});
  EXPECT_EQ(text->CachedTextGenerator().LineCount(), 1);
  engine::Application::SetScreen(2160, 3840, 420);
  Frame();
  // At scale 2 the generator works in doubled pixels.
  EXPECT_EQ(text->CachedTextGenerator().Characters()[1].cursorPos.x - text->CachedTextGenerator().Characters()[0].cursorPos.x, 24);
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 84);
}

}  // namespace

namespace {

TEST(TextLayoutRealFont, MetricsOfTheStandardFontAreStable) {
  engine::UiFont& font = engine::AtlasUiFont::Standard();
  TextGenerationSettings s = Box(500, 300, 32);
  s.font = &font;
  TextGenerator a, b;
  ASSERT_TRUE(a.Populate("ab cd\nef", s));
  ASSERT_TRUE(b.Populate("ab cd\nef", s));
  EXPECT_EQ(a.LineCount(), 2);
  EXPECT_EQ(LineStarts(a), (std::vector<int>{0, 6}));
  const auto& c = a.Characters();
  for (int i = 1; i < 5; ++i) EXPECT_GT(c[i].cursorPos.x, c[i - 1].cursorPos.x) << i;
  EXPECT_GT(c[7].cursorPos.x, c[6].cursorPos.x);
  EXPECT_LT(a.Lines()[1].topY, a.Lines()[0].topY);
  EXPECT_GT(a.Lines()[0].height, 32);
  for (size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].cursorPos, b.Characters()[i].cursorPos) << i;
    EXPECT_EQ(c[i].charWidth, b.Characters()[i].charWidth) << i;
  }
  // Japanese comes from the fallback face and still advances.
  a.Populate("日本", s);
  EXPECT_GT(a.Characters()[1].cursorPos.x, a.Characters()[0].cursorPos.x + 20);
}

}  // namespace
