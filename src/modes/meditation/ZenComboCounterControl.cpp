/*
 * Fills and drains the segments one after another, with currentBar marking the one being worked
 * on. Enabling resets the meter and starts a task that calls Drain each frame; disabling stops it.
 * Fill and SetFill read and write the segment's scale directly, so there is no second copy to keep
 * in step.
 */
#include "modes/meditation/ZenComboCounterControl.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

namespace thunk {

void ZenComboCounterControl::OnEnable() {
  ResetCombo();
  drain_ = StartTask(ConsiderSegments());
}

void ZenComboCounterControl::OnDisable() { StopTask(drain_); }

void ZenComboCounterControl::ResetCombo() {
  for (engine::RectTransform* segment : bar)
    if (segment) segment->GetTransform().SetLocalScale(startScale);
  currentBar = 1;
}

engine::Task ZenComboCounterControl::ConsiderSegments() {
  for (;;) {
    co_await engine::NextFrame();
    Drain(static_cast<float>(engine::Time::DeltaTime()));
  }
}

void ZenComboCounterControl::Drain(float dt) {
  const int n = currentBar;
  // A segment at 0.5 that drains 0.25 a second is empty after two seconds.
  const float fill = std::max(0.0f, Fill(n) - dPerFrameBar[static_cast<size_t>(n - 1)] * dt);
  SetFill(n, fill);
  // The exact comparison holds because max returns 0 itself. The first segment has nothing below
  // it, so it stays current when empty.
  if (fill == 0 && n > 1) --currentBar;
}

void ZenComboCounterControl::IncreaseSegment(int flip) {
  IncreseNextSegment(currentBar, iPerThrustBar[static_cast<size_t>(currentBar - 1)] * static_cast<float>(flip));
}

void ZenComboCounterControl::IncreseNextSegment(int n, float amount) {
  const size_t i = static_cast<size_t>(n - 1);
  // A step on a later segment is counted in its own units.
  const float k = n == 1 || iPerThrustBar[i - 1] == 0 ? 1.0f : iPerThrustBar[i] / iPerThrustBar[i - 1];
  float fill = Fill(n) + amount * k;
  // Segment 1 at 0.9 plus 0.34 makes 1.24; the 0.24 left over is scaled to about 0.18 and added to
  // segment 2.
  if (n < kSegments && fill > 1) IncreseNextSegment(n + 1, fill - 1);
  fill = std::clamp(fill, 0.0f, 1.0f);
  SetFill(n, fill);
  // Each segment filled in the chain moves currentBar up by one, and the clamp keeps it at the
  // last segment.
  if (fill == 1) ++currentBar;
  currentBar = std::clamp(currentBar, 1, kSegments);
}

float ZenComboCounterControl::Fill(int n) const {
  const engine::RectTransform* segment = bar[static_cast<size_t>(n - 1)];
  return segment ? segment->GetTransform().LocalScale().x : 0;
}

void ZenComboCounterControl::SetFill(int n, float fill) {
  engine::RectTransform* segment = bar[static_cast<size_t>(n - 1)];
  if (!segment) return;
  engine::Vector3 scale = segment->GetTransform().LocalScale();
  scale.x = fill;
  segment->GetTransform().SetLocalScale(scale);
}

}  // namespace thunk
