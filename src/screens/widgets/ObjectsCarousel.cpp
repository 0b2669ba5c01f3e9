/*
 * Keeps a row of items at whole steps around x = 0, where the selected one sits. Init lays out the
 * row; dragging moves the items freely, and letting go calls SetScrolling, which picks targets
 * from the last resting positions and starts Glide. Glide holds isDraged while it runs, so drag
 * events are ignored until the items rest again.
 */
#include "screens/widgets/ObjectsCarousel.h"

#include <cmath>
#include <string>

#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace thunk {

void ObjectsCarousel::Awake() {
  shopManager = ServiceProvider::ShopManager();
  const int screenWidth = engine::Application::ScreenWidth();
  // Scales a drag across the whole screen width to 10 local units, whatever the resolution.
  ratioScreenX = screenWidth > 0 ? 10.f / static_cast<float>(screenWidth) : 1.f;
  curveLength = curve.Keys().empty() ? 0.f : curve.Keys().back().time;
}

void ObjectsCarousel::SetX(engine::Transform& item, float x) {
  engine::Vector3 p = item.LocalPosition();
  p.x = x;
  item.SetLocalPosition(p);
}

void ObjectsCarousel::Init(engine::Transform* itemsContainer, int index) {
  items.clear();
  if (itemsContainer)
    for (engine::Transform* child : itemsContainer->Children()) items.emplace_back(&child->GetGameObject());
  const int n = static_cast<int>(items.size());
  newPos.assign(static_cast<size_t>(n), 0);
  startPos.assign(static_cast<size_t>(n), 0);
  if (n == 0) return;
  if (index < 0 || index >= n) {
    engine::Log::Warning("[ObjectsCarousel] item " + std::to_string(index) + " of " + std::to_string(n) +
                         " items does not exist: item 0 is centred");
    index = 0;
  }
  skinIndex = index;
  minPos = maxPos = 0;
  // The bounds grow alternately, left first: with offset 100, five items give -200 and 200, four
  // give -200 and 100.
  for (int i = 1; i < n; ++i) (i % 2 == 1 ? minPos -= offset : maxPos += offset);
  const float a = items[static_cast<size_t>(index)]->GetTransform().LocalPosition().x;
  // The span is one full turn of the row, 500 for five items at offset 100. An item 300 right of
  // the chosen one thus wraps to -200.
  const float span = static_cast<float>(maxPos - minPos + offset);
  for (int i = 0; i < n; ++i) {
    engine::Transform& item = items[static_cast<size_t>(i)]->GetTransform();
    float b = item.LocalPosition().x - a;
    if (b > static_cast<float>(maxPos))
      b = std::trunc(b - span);
    else if (b < static_cast<float>(minPos))
      b = std::trunc(b + span);
    SetX(item, b);
    startPos[static_cast<size_t>(i)] = b;
  }
}

float ObjectsCarousel::ChekPosition(float x) const {
  if (x > static_cast<float>(maxPos)) return static_cast<float>(minPos);
  if (x < static_cast<float>(minPos)) return static_cast<float>(maxPos);
  return x;
}

void ObjectsCarousel::OnBeginDrag(engine::PointerEventData& /*e*/) {}

void ObjectsCarousel::OnDrag(engine::PointerEventData& e) {
  if (isDraged) return;
  for (auto& ref : items)
    if (engine::GameObject* g = ref.Get()) SetX(g->GetTransform(), g->GetTransform().LocalPosition().x + e.delta.x * ratioScreenX);
}

void ObjectsCarousel::OnEndDrag(engine::PointerEventData& e) {
  if (isDraged || items.empty()) return;
  // A finger moving left makes the difference positive and scrolls Left, which brings the next
  // index to the centre.
  SetScrolling((e.pressPosition.x - e.position.x) * ratioScreenX > 0 ? ScrollDirection::Left : ScrollDirection::Right);
}

void ObjectsCarousel::SetScrolling(ScrollDirection direction) {
  if (items.empty()) return;
  const float step = direction == ScrollDirection::Right ? static_cast<float>(offset) : -static_cast<float>(offset);
  // Targets come from startPos, not from the dragged positions, so a swipe moves one step however
  // far the finger went.
  for (size_t i = 0; i < items.size(); ++i) newPos[i] = ChekPosition(startPos[i] + step);
  skinIndex += direction == ScrollDirection::Right ? -1 : 1;
  StartTask(Glide());
}

engine::Task ObjectsCarousel::Glide() {
  isDraged = true;
  const double start = engine::Time::Now();
  for (size_t i = 0; i < items.size(); ++i) {
    engine::Transform* item = items[i] ? &items[i]->GetTransform() : nullptr;
    if (!item) continue;
    const float x = item->LocalPosition().x;
    // Outer items jump straight to their targets, so one that wraps does not sweep across the
    // view. Rereading startPos afterwards makes it equal to newPos for them, and the glide loop
    // skips them; for the others it keeps the dragged position as the glide's origin.
    if (x >= static_cast<float>(lerpZone) || x <= -static_cast<float>(lerpZone)) SetX(*item, newPos[i]);
    startPos[i] = item->LocalPosition().x;
  }
  co_await engine::NextFrame();
  while (engine::Time::Now() - start <= curveLength) {
    const float e = curve.Evaluate(static_cast<float>(engine::Time::Now() - start));
    for (size_t i = 0; i < items.size(); ++i)
      if (engine::Transform* item = items[i] ? &items[i]->GetTransform() : nullptr; item && startPos[i] != newPos[i])
        SetX(*item, engine::Mathf::Lerp(startPos[i], newPos[i], e));
    co_await engine::NextFrame();
  }
  // Frames rarely hit the curve's end exactly, so the targets are set outright; they become the
  // base of the next step.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]) SetX(items[i]->GetTransform(), newPos[i]);
    startPos[i] = newPos[i];
  }
  isDraged = false;
}

}  // namespace thunk
