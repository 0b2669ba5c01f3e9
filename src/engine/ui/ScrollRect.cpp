/*
 * Turns pointer drags into movement of a content box and keeps that box moving after release.
 * OnBeginDrag stores the pointer and content positions, OnDrag places the content relative to
 * them, and LateUpdate either springs and glides or, during a drag, measures the speed for the
 * later glide. Moves go through SetContentPosition, which holds locked axes and fires the event,
 * while Offset supplies the correction that brings the content back to the viewport's edges.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float Axis(Vector2 v, int i) { return i == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int i, float f) { (i == 0 ? v.x : v.y) = f; }

// Drag resistance past an edge: the further out, the less the content follows.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // Approaches viewSize as the distance grows: 100 units over a 400-unit view gives (1 - 1 /
  // 1.1375) * 400, about 48.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() {
  return def_.viewport ? def_.viewport : RectTransform::Of(GetGameObject());
}

Vector2 ScrollRect::Offset(Vector2 delta) {
  Vector2 out;
  RectTransform* view = Viewport();
  if (!def_.content || !view || def_.movementType == MovementType::Unrestricted) return out;
  const Rect vr = view->GetRect();
  Vector2 corners[4];
  def_.content->GetCanvasCorners(corners);
  Vector2 cmin{1e30f, 1e30f}, cmax{-1e30f, -1e30f};
  for (const Vector2& c : corners) {
    Vector2 l;
    if (!view->CanvasToLocal(c, l)) return out;
    cmin = {std::min(cmin.x, l.x), std::min(cmin.y, l.y)};
    cmax = {std::max(cmax.x, l.x), std::max(cmax.y, l.y)};
  }
  const Vector2 pivot = def_.content->Pivot();
  for (int i = 0; i < 2; ++i) {
    if ((i == 0 && !def_.horizontal) || (i == 1 && !def_.vertical)) continue;
    float lo = Axis(cmin, i) + Axis(delta, i), hi = Axis(cmax, i) + Axis(delta, i);
    const float vlo = Axis(vr.Min(), i), vhi = Axis(vr.Max(), i);
    const float extra = (vhi - vlo) - (hi - lo);
    // Content smaller than the view is widened to the view's size about its pivot, so it rests
    // against the side the pivot points to. View 0..100, content 0..60, pivot 1: the bounds become
    // -40..60 and the offset is +40.
    if (extra > 0) {
      lo -= extra * Axis(pivot, i);
      hi += extra * (1 - Axis(pivot, i));
    }
    if (lo > vlo) SetAxis(out, i, vlo - lo);
    else if (hi < vhi) SetAxis(out, i, vhi - hi);
  }
  return out;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  if (!def_.horizontal) p.x = def_.content->AnchoredPosition().x;
  if (!def_.vertical) p.y = def_.content->AnchoredPosition().y;
  // An unchanged position fires no event, so a resting scroll rect stays quiet.
  if (p == def_.content->AnchoredPosition()) return;
  def_.content->SetAnchoredPosition(p);
  onValueChanged.Fire(NormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = Viewport();
  if (!def_.content || !view || !IsActiveAndEnabled()) return;
  if (!view->ScreenPointToLocal(e.position, pointerStart_)) return;
  contentStart_ = def_.content->AnchoredPosition();
  prevPosition_ = contentStart_;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = Viewport();
  if (!dragging_ || !def_.content || !view) return;
  Vector2 local;
  if (!view->ScreenPointToLocal(e.position, local)) return;
  // Measured from the start of the drag rather than the last event, so the resistance below does
  // not add up from one event to the next.
  Vector2 pos = contentStart_ + (local - pointerStart_);
  const Vector2 offset = Offset(pos - def_.content->AnchoredPosition());
  // The offset first puts the content at the edge; the elastic case then lets it back out by the
  // damped distance.
  pos += offset;
  if (def_.movementType == MovementType::Elastic) {
    const Rect vr = view->GetRect();
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, vr.width);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, vr.height);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (!def_.content) return;
  const float dt = static_cast<float>(Time::UnscaledDeltaTime());
  // A zero step would divide by zero in the speed measurement below.
  if (dt <= 0) return;
  const Vector2 offset = Offset({});
  Vector2 pos = def_.content->AnchoredPosition();
  if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    for (int i = 0; i < 2; ++i) {
      float v = Axis(velocity_, i);
      float p = Axis(pos, i);
      const float o = Axis(offset, i);
      if (def_.movementType == MovementType::Elastic && o != 0) {
        // A critically damped spring back to the edge over about `elasticity` seconds.
        const float omega = 2.f / std::max(0.0001f, def_.elasticity);
        const float x = omega * dt;
        // Approximates e^-x.
        const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = -o;
        const float temp = (v + omega * change) * dt;
        v = (v - omega * temp) * exp;
        float np = p + o + (change + temp) * exp;
        // Ends the spring exactly on the edge instead of creeping towards it.
        if (std::fabs(np - (p + o)) < 0.01f) {
          np = p + o;
          v = 0;
        }
        p = np;
      } else if (def_.inertia) {
        // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 is 135
        // after one second.
        v *= std::pow(def_.decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
      SetAxis(velocity_, i, v);
      SetAxis(pos, i, p);
    }
    if (def_.movementType == MovementType::Clamped) pos += Offset(pos - def_.content->AnchoredPosition());
    SetContentPosition(pos);
  }
  if (dragging_ && def_.inertia) {
    const Vector2 now = def_.content->AnchoredPosition();
    const Vector2 v = (now - prevPosition_) / dt;
    // Smooths out jitter: at 60 frames a second each frame closes a sixth of the gap, and from 0.1
    // s up the new speed is taken whole.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.f, dt * 10);
  }
  prevPosition_ = def_.content->AnchoredPosition();
}

bool ScrollRect::MeasureTravel(Travel& out) {
  RectTransform* view = Viewport();
  if (!def_.content || !view) return false;
  out.view = view->GetRect();
  out.travel = def_.content->GetRect().Size() - out.view.Size();
  Vector2 corners[4];
  def_.content->GetCanvasCorners(corners);
  view->CanvasToLocal(corners[0], out.contentLow);
  return true;
}

Vector2 ScrollRect::NormalizedPosition() {
  Travel t;
  if (!MeasureTravel(t)) return {};
  // View from 0 to 100, content 300 wide with its low corner at -50: travel is 200 and the
  // position 50 / 200 = 0.25. An axis with no travel reports 0.
  return {t.travel.x > 0 ? Mathf::Clamp01((t.view.x - t.contentLow.x) / t.travel.x) : 0.f,
          t.travel.y > 0 ? Mathf::Clamp01((t.view.y - t.contentLow.y) / t.travel.y) : 0.f};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  Travel t;
  if (!MeasureTravel(t)) return;
  Vector2 pos = def_.content->AnchoredPosition();
  // The wanted low corner minus the present one is the distance to move.
  if (t.travel.x > 0) pos.x += (t.view.x - p.x * t.travel.x) - t.contentLow.x;
  if (t.travel.y > 0) pos.y += (t.view.y - p.y * t.travel.y) - t.contentLow.y;
  SetContentPosition(pos);
  // Leftover speed would carry the content away from the position just set.
  velocity_ = {};
}

}  // namespace engine
