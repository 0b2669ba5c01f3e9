#pragma once
// A text in a box: font, size, colour, alignment, wrapping, best fit and rich text. Its
// layout is kept in a generator that screens read (character positions, line starts,
// heights and tops); the mesh is one quad per visible character, in text order.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

struct TextDef {
  std::string text;
  UiFont* font = nullptr;  // nullptr: the built-in metrics-only font
  int fontSize = 14;
  Color color = Color::Black();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool raycastTarget = true;
};

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(const TextDef& def);

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view t);
  UiFont* GetFont() const { return font_; }
  void SetFont(UiFont* f);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int s);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  bool SupportRichText() const { return richText_; }
  void SetSupportRichText(bool v);
  void SetBestFit(bool on, int minSize, int maxSize);
  bool BestFit() const { return bestFit_; }
  int BestFitMaxSize() const { return maxSize_; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float v);
  void SetOverflow(HorizontalWrapMode h, VerticalWrapMode v);

  // Settings for laying this text out in a box of the given size (canvas units).
  TextGenerationSettings GetGenerationSettings(Vector2 extents);
  // The layout of the current text in its box, brought up to date first.
  const TextGenerator& CachedTextGenerator();
  // A spare generator for measuring other texts with these settings.
  TextGenerator& CachedTextGeneratorForLayout() { return layoutGenerator_; }
  // Width of the text on one line, canvas units.
  float PreferredWidth();
  // The id of the rich-text link under a screen point (pixels, y up), or nullptr.
  const std::string* LinkAtScreenPoint(Vector2 screen);
  float PixelsPerUnit();

 protected:
  void PopulateMesh(std::vector<UIVertex>& out) override;
  void OnRectRefreshed() override;

 private:
  std::string text_;
  UiFont* font_ = nullptr;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
  float lineSpacing_ = 1;
  HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
  float seenScale_ = -1;
  TextGenerator generator_;
  TextGenerator layoutGenerator_;
};

}  // namespace engine
