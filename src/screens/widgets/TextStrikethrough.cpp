/*
 * Lays strike images over the lines of a text. Enabling the component or calling SetEnabled
 * restarts Rebuild, which waits for the layout, adds missing images, then sets scales and sizes;
 * Animate follows if wanted. Visibility is carried by the horizontal scale, and the left-hand
 * pivot makes a line grow from left to right.
 */
#include "screens/widgets/TextStrikethrough.h"

#include <algorithm>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace thunk {

namespace {

bool Blank(char32_t c) { return c == U' ' || c == U'\n' || c == U'\r' || c == U'\t' || c == U'\u3000'; }

}  // namespace

void TextStrikethrough::Awake() {
  text = GetComponent<engine::Text>();
  canvas = GetComponentInParent<engine::Canvas>(true);
}

void TextStrikethrough::OnEnable() { StartRebuild(); }

// An inactive object just stores the flag; OnEnable rebuilds with it later.
void TextStrikethrough::SetEnabled(bool value) {
  enabled = value;
  if (GetGameObject().ActiveInHierarchy()) StartRebuild();
}

void TextStrikethrough::ResetStrikeImages() {
  for (auto& line : strikeImages)
    if (engine::RectTransform* rect = line.Get()) rect->GetTransform().SetLocalScale({0, 1, 1});
}

void TextStrikethrough::StartRebuild() {
  // Both tasks are stopped because a leftover Animate would go on writing scales that the new
  // Rebuild sets.
  StopTask(rebuildTask_);
  StopTask(animateTask_);
  rebuildTask_ = StartTask(Rebuild());
}

engine::Task TextStrikethrough::Rebuild() {
  // Applied before the wait too, with the previous line count, so switching off or starting an
  // animation hides old strikes at once.
  SetScales();
  // The text is laid out by the end of the frame.
  co_await engine::EndOfFrame();
  engine::Text* label = text.Get();
  if (!label) co_return;
  const engine::TextGenerator& layout = label->CachedTextGenerator();
  linesCount = layout.LineCount();
  charactersCount = static_cast<int>(layout.Characters().size());
  // The list never shrinks; SetScales hides surplus images when the text gets shorter.
  while (static_cast<int>(strikeImages.size()) < linesCount) {
    engine::GameObject* line = GetWorld().CreateGameObject("Strike", &GetTransform());
    auto* rect = line->AddComponent<engine::RectTransform>(
        engine::RectDef{.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}});
    line->AddComponent<engine::UiImage>(engine::UiImageDef{.color = label->GetColor(), .raycastTarget = false});
    strikeImages.emplace_back(rect);
  }
  // Must precede SizeLines, which sets the scale of blank lines back to 0.
  SetScales();
  SizeLines();
  if (animated && enabled) animateTask_ = StartTask(Animate());
}

void TextStrikethrough::SetScales() {
  // Animated strikes start at 0 as well, since Animate is what reveals them.
  const float on = enabled && !animated ? 1.f : 0.f;
  for (int i = 0; i < static_cast<int>(strikeImages.size()); ++i)
    if (engine::RectTransform* rect = strikeImages[static_cast<size_t>(i)].Get())
      rect->GetTransform().SetLocalScale({i < linesCount ? on : 0.f, 1, 1});
}

// Each line runs from its first glyph's left edge to its last glyph's right edge; a line
// without characters (an empty text, an empty last line) gets no strike.
void TextStrikethrough::SizeLines() {
  engine::Text* label = text.Get();
  if (!label) return;
  const engine::TextGenerator& layout = label->CachedTextGenerator();
  const auto& chars = layout.Characters();
  const auto& lines = layout.Lines();
  // The generator's measures are in pixels; s turns them into canvas units, with a floor against
  // division by zero.
  const float s = 1.f / std::max(label->PixelsPerUnit(), 1e-6f);
  engine::RectTransform* own = engine::RectTransform::Of(GetGameObject());
  const engine::Rect box = own->GetRect();
  const engine::Vector2 pivot = own->Pivot();

  std::vector<char32_t> points;
  const std::string_view source = label->GetText();
  // Decodes to code points so that the text can be indexed by character like the layout, not by
  // byte.
  for (size_t at = 0; at < source.size();) points.push_back(engine::Utf8::Next(source, at));
  auto blank = [&points](int i) { return i < static_cast<int>(points.size()) && Blank(points[static_cast<size_t>(i)]); };

  for (int i = 0; i < linesCount && i < static_cast<int>(strikeImages.size()); ++i) {
    engine::RectTransform* rect = strikeImages[static_cast<size_t>(i)].Get();
    if (!rect) continue;
    int first = lines[static_cast<size_t>(i)].startCharIdx;
    // A line ends just before the next one starts; the last line ends at the final character.
    // Blanks at both ends are then trimmed.
    int last = i + 1 < linesCount ? lines[static_cast<size_t>(i) + 1].startCharIdx - 1 : charactersCount - 1;
    last = std::min(last, charactersCount - 1);
    while (first <= last && blank(first)) ++first;
    while (last >= first && blank(last)) --last;
    // The width is zeroed along with the scale because Animate later brings the scale of this line
    // to 1 too.
    if (first > last || first >= charactersCount) {
      rect->GetTransform().SetLocalScale({0, 1, 1});
      rect->SetSizeDelta({0, lineThickness});
      continue;
    }
    const engine::UICharInfo& a = chars[static_cast<size_t>(first)];
    const engine::UICharInfo& b = chars[static_cast<size_t>(last)];
    const float w = (b.cursorPos.x + b.charWidth - a.cursorPos.x) * s;
    const float lineHeight = static_cast<float>(lines[static_cast<size_t>(i)].height);
    rect->SetSizeDelta({w, lineThickness});
    // Glyph positions are relative to the pivot, while the strike is anchored at the left edge's
    // middle. With a box 200 wide, pivot.x 0.5 and a glyph at -80, x becomes 20. With a height of
    // 100, pivot.y 1, topY 0 and a line height of 40, y becomes -20 + 50 = 30.
    rect->SetAnchoredPosition({box.width * pivot.x + a.cursorPos.x * s,
                               (lines[static_cast<size_t>(i)].topY - lineHeight * 0.5f) * s + box.height * (pivot.y - 0.5f)});
  }
}

engine::Task TextStrikethrough::Animate() {
  co_await engine::WaitForSeconds(startPause);
  // Two lines at animateSpeed 0.5 take 0.25 s each; the floor of 1 avoids dividing by zero lines.
  const float perLine = animateSpeed / static_cast<float>(std::max(linesCount, 1));
  for (int i = 0; i < linesCount && i < static_cast<int>(strikeImages.size()); ++i) {
    engine::RectTransform* rect = strikeImages[static_cast<size_t>(i)].Get();
    if (!rect) continue;
    float fraction = 0;
    while (fraction < 1) {
      fraction = std::clamp(fraction + static_cast<float>(engine::Time::DeltaTime()) / std::max(perLine, 1e-6f), 0.f, 1.f);
      rect->GetTransform().SetLocalScale({fraction, 1, 1});
      // A finished line does not wait, so the next one begins in the same frame.
      if (fraction < 1) co_await engine::NextFrame();
    }
    rect->GetTransform().SetLocalScale({1, 1, 1});
  }
}

}  // namespace thunk
