/*
 * Centres a row of equally wide pages and moves it by page steps. OnEnable counts the active pages
 * and derives the limits ±posX, within which OnDrag and OnEndDrag clamp; ChangePage glides to the
 * target and then updates the dots. savedPosX holds the last resting position, from which the next
 * target is reckoned.
 */
#include "screens/widgets/UniversalAutoScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace thunk {

void UniversalAutoScroller::Awake() {
  curveLenght = curve.Keys().empty() ? 0.f : curve.Keys().back().time;
  const int screenWidth = engine::Application::ScreenWidth();
  // A drag across the full screen width moves the content 1000 units at any resolution.
  ratioScreenX = screenWidth > 0 ? 1000.f / static_cast<float>(screenWidth) : 1.f;
}

void UniversalAutoScroller::OnEnable() {
  engine::RectTransform* content = contentRect.Get();
  if (!content) return;
  // Counted anew on each enabling, and the view returns to the first page; pages switched on or
  // off while it stays enabled are not noticed.
  enabledChildCount = 0;
  for (engine::Transform* page : content->GetTransform().Children())
    if (page->GetGameObject().ActiveSelf()) ++enabledChildCount;
  if (enabledChildCount == 0) return;
  // The first page rests at +posX and the last at -posX: three pages of 725 give posX 725, width
  // 2175 and rests at 725, 0 and -725.
  posX = groupWidth * 0.5f * static_cast<float>(enabledChildCount - 1);
  width = groupWidth * static_cast<float>(enabledChildCount);
  content->SetAnchoredPosition({posX, content->AnchoredPosition().y});
  content->SetSizeDelta({width, content->SizeDelta().y});
  savedPosX = posX;
  if (engine::RectTransform* dots = selectedBarRect.Get())
    dots->SetSizeDelta({static_cast<float>(enabledChildCount) * 30.f, dots->SizeDelta().y});
  selectBarIndex = 0;
  MarkDots(0);
}

void UniversalAutoScroller::MarkDots(int index) {
  engine::RectTransform* dots = selectedBarRect.Get();
  if (!dots) return;
  const auto& children = dots->GetTransform().Children();
  for (int j = 0; j < static_cast<int>(children.size()); ++j) {
    engine::GameObject& dot = children[static_cast<size_t>(j)]->GetGameObject();
    engine::UiImage* image = dot.GetComponent<engine::UiImage>();
    if (j == index) {
      if (image) image->SetSprite(selectSprite);
    } else if (j < enabledChildCount) {
      if (image) image->SetSprite(unselectSprite);
    } else {
      // Dots beyond the page count are switched off, and nothing here switches them on again.
      dot.SetActive(false);
    }
  }
}

void UniversalAutoScroller::OnDrag(engine::PointerEventData& e) {
  engine::RectTransform* content = contentRect.Get();
  if (!content || enabledChildCount == 0) return;
  const float x = std::clamp(content->AnchoredPosition().x + e.delta.x * ratioScreenX, -posX, posX);
  content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

void UniversalAutoScroller::OnEndDrag(engine::PointerEventData& e) {
  engine::RectTransform* content = contentRect.Get();
  if (!content || enabledChildCount == 0) return;
  // The finger moved right: the previous page; otherwise (no movement too) the next one.
  const bool previous = (e.pressPosition.x - e.position.x) * ratioScreenX < 0;
  // Starting from savedPosX limits a swipe to one page, however far the content was dragged. From
  // 0 with 725-wide pages the target is 725 or -725; at an end page the clamp keeps it there.
  const float target = std::clamp(previous ? savedPosX + groupWidth : savedPosX - groupWidth, -posX, posX);
  // changing_ keeps a second glide from starting while one is still writing the position.
  if (target != std::round(content->AnchoredPosition().x) && !changing_) changeTask_ = StartTask(ChangePage(target));
}

engine::Task UniversalAutoScroller::ChangePage(float target) {
  changing_ = true;
  engine::RectTransform* content = contentRect.Get();
  const float from = content->AnchoredPosition().x;
  const double start = engine::Time::Now();
  while (engine::Time::Now() - start <= curveLenght) {
    // Unclamped, so a curve that goes above 1 can overshoot the target before settling.
    const float x = engine::Mathf::LerpUnclamped(from, target, curve.Evaluate(static_cast<float>(engine::Time::Now() - start)));
    content->SetAnchoredPosition({x, content->AnchoredPosition().y});
    co_await engine::NextFrame();
  }
  content->SetAnchoredPosition({target, content->AnchoredPosition().y});
  // The page is the one the content rests on.
  const int page = static_cast<int>(std::lround((posX - target) / std::max(groupWidth, 1e-6f)));
  selectBarIndex = std::clamp(page, 0, enabledChildCount - 1);
  MarkDots(selectBarIndex);
  savedPosX = target;
  changing_ = false;
}

}  // namespace thunk
