/*
 * Moves a text block between two mirrored heights, with one task at a time: a running task is
 * stopped before a new one starts. Scroll waits, works out how far along the content is, then
 * follows the curve frame by frame until it is stopped.
 */
#include "screens/AboutAutoScroll.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

namespace thunk {

void AboutAutoScroll::Awake() {
  curveLenght = curve.Keys().empty() ? 0.f : curve.Keys().back().time;
  if (engine::RectTransform* content = rect.Get()) startPos = content->AnchoredPosition().y;
  // The end mirrors the start about zero: a start of -600 gives an end of 600.
  endPos = -startPos;
}

void AboutAutoScroll::OnEnable() {
  StopTask(task_);
  task_ = StartTask(Scroll(pauseStart));
  if (engine::RectTransform* content = rect.Get()) content->SetAnchoredPosition({content->AnchoredPosition().x, startPos});
}

void AboutAutoScroll::OnDisable() { StopTask(task_); }

void AboutAutoScroll::OnPointerDown(engine::PointerEventData& /*e*/) { StopTask(task_); }

void AboutAutoScroll::OnPointerUp(engine::PointerEventData& /*e*/) {
  StopTask(task_);
  task_ = StartTask(Scroll(pauseAfterScroll));
}

engine::Task AboutAutoScroll::Scroll(float pause) {
  co_await engine::WaitForSeconds(pause);
  engine::RectTransform* content = rect.Get();
  if (!content) co_return;
  // Resumes from where the content stands (equal bounds read as the start).
  const double start =
      engine::Time::Now() - engine::Mathf::InverseLerp(startPos, endPos, content->AnchoredPosition().y) * curveLenght;
  // Halfway along a curve of 40 seconds, start lies 20 seconds back, so the curve is read from 20
  // on.
  for (;;) {
    const float t = engine::Mathf::Clamp01(curve.Evaluate(static_cast<float>(engine::Time::Now() - start)));
    content->SetAnchoredPosition({content->AnchoredPosition().x, engine::Mathf::Lerp(startPos, endPos, t)});
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
