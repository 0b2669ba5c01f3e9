/*
 * Holds the settings of a text graphic and feeds them to a generator that lays the text out.
 * Setters mark the vertices dirty, and PopulateMesh redoes the layout when the graphic rebuilds;
 * CachedTextGenerator brings that forward for a reader. The generator works in pixels, so widths
 * and points are converted with the canvas scale.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text(const TextDef& def)
    : text_(def.text), font_(def.font), fontSize_(def.fontSize), alignment_(def.alignment), richText_(def.richText),
      bestFit_(def.resizeTextForBestFit), minSize_(def.resizeTextMinSize), maxSize_(def.resizeTextMaxSize),
      lineSpacing_(def.lineSpacing), hOverflow_(def.horizontalOverflow), vOverflow_(def.verticalOverflow) {
  color_ = def.color;
  raycastTarget_ = def.raycastTarget;
}

void Text::SetText(std::string_view t) {
  if (t == text_) return;
  text_.assign(t.begin(), t.end());
  SetVerticesDirty();
}

void Text::SetFont(UiFont* f) {
  if (f == font_) return;
  font_ = f;
  SetVerticesDirty();
}

void Text::SetFontSize(int s) {
  if (s == fontSize_) return;
  fontSize_ = s;
  SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a) {
  if (a == alignment_) return;
  alignment_ = a;
  SetVerticesDirty();
}

void Text::SetSupportRichText(bool v) {
  if (v == richText_) return;
  richText_ = v;
  SetVerticesDirty();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
  bestFit_ = on;
  minSize_ = minSize;
  maxSize_ = maxSize;
  SetVerticesDirty();
}

void Text::SetLineSpacing(float v) {
  if (v == lineSpacing_) return;
  lineSpacing_ = v;
  SetVerticesDirty();
}

void Text::SetOverflow(HorizontalWrapMode h, VerticalWrapMode v) {
  hOverflow_ = h;
  vOverflow_ = v;
  SetVerticesDirty();
}

float Text::PixelsPerUnit() {
  Canvas* c = GetCanvas();
  // Without a canvas, one unit counts as one pixel.
  return c ? c->RootCanvas()->ScaleFactor() : 1.f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) {
  TextGenerationSettings s;
  s.font = font_ ? font_ : &BuiltinFont::Shared();
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.textAnchor = alignment_;
  s.horizontalOverflow = hOverflow_;
  s.verticalOverflow = vOverflow_;
  s.generationExtents = extents;
  s.pivot = Rect().Pivot();
  s.color = color_;
  s.scaleFactor = PixelsPerUnit();
  s.resizeTextForBestFit = bestFit_;
  s.resizeTextMinSize = minSize_;
  s.resizeTextMaxSize = maxSize_;
  return s;
}

const TextGenerator& Text::CachedTextGenerator() {
  Rect().Refresh();
  // Notices a changed canvas scale and dirties the vertices, so it must run before the check
  // below.
  OnRectRefreshed();
  if (VerticesDirty()) Rebuild();
  return generator_;
}

float Text::PreferredWidth() {
  // The zero box does not narrow the result, since GetPreferredWidth turns wrapping off. Measuring
  // in layoutGenerator_ leaves the displayed layout untouched.
  TextGenerationSettings s = GetGenerationSettings({0, 0});
  return layoutGenerator_.GetPreferredWidth(text_, s) / s.scaleFactor;
}

const std::string* Text::LinkAtScreenPoint(Vector2 screen) {
  Vector2 local;
  if (!Rect().ScreenPointToLocal(screen, local)) return nullptr;
  const TextGenerator& g = CachedTextGenerator();
  // Link boxes are in pixels, while local is in canvas units. The id returned belongs to the
  // generator and lasts only until its next layout.
  const TextLinkInfo* l = g.LinkAt(local * PixelsPerUnit());
  return l ? &l->id : nullptr;
}

void Text::OnRectRefreshed() {
  Graphic::OnRectRefreshed();
  const float s = PixelsPerUnit();
  // Glyphs are fetched at pixel sizes, so a new scale needs a new layout even when the box is
  // unchanged.
  if (s != seenScale_) {
    seenScale_ = s;
    SetVerticesDirty();
  }
}

void Text::PopulateMesh(std::vector<UIVertex>& out) {
  const TextGenerationSettings s = GetGenerationSettings(Rect().GetRect().Size());
  generator_.Populate(text_, s);
  const std::vector<UIVertex>& v = generator_.Verts();
  out.insert(out.end(), v.begin(), v.end());
}

}  // namespace engine
