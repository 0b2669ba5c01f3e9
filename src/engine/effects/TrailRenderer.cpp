/*
 * Keeps a list of timed points, oldest first, and builds a ribbon from them at draw time. Update
 * finishes a fade, removes points past their age and, while emitting, adds one when the object has
 * moved far enough. CollectDraws walks the points from newest to oldest, works out width and
 * colour from each one's age and scales the alpha by the fade. The fade is held in two flags:
 * fading_ while it runs and faded_ once it is over.
 */
#include "engine/effects/TrailRenderer.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/object/GameObject.h"

namespace engine {

TrailRenderer::TrailRenderer(TrailDef def) : def_(def) {
  // A ribbon needs two points at least. The extra place reserved below leaves room for one entry
  // beyond maxPoints without a new allocation.
  def_.maxPoints = std::max(def_.maxPoints, 2);
  points_.reserve(static_cast<size_t>(def_.maxPoints) + 1);
  scratchPositions_.reserve(static_cast<size_t>(def_.maxPoints) + 1);
  scratchWidths_.reserve(static_cast<size_t>(def_.maxPoints) + 1);
  scratchUs_.reserve(static_cast<size_t>(def_.maxPoints) + 1);
  scratchColors_.reserve(static_cast<size_t>(def_.maxPoints) + 1);
  materials_.push_back(Material::Create({.name = "Trail", .lit = false, .blend = BlendMode::Alpha, .doubleSided = true}));
  ownsInstance_ = true;
}

void TrailRenderer::Initialize() {
  Clear();
  fading_ = false;
  faded_ = false;
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::TurnOn() {
  Initialize();
  def_.emitting = true;
  // The first point is placed at once, so the trail begins exactly where it was switched on and
  // does not wait for the next Update.
  AddPoint(GetTransform().Position(), Time::Now());
}

void TrailRenderer::TurnOff() {
  def_.emitting = false;
  fading_ = false;
  Clear();
}

void TrailRenderer::FadeOut(float seconds) {
  def_.emitting = false;
  // No time to fade over means switching off now; this also keeps a zero duration out of the
  // division in Alpha.
  if (seconds <= 0) {
    TurnOff();
    return;
  }
  fading_ = true;
  faded_ = false;
  fadeStart_ = Time::Now();
  fadeDuration_ = seconds;
}

float TrailRenderer::Alpha() const {
  if (faded_) return 0;
  if (!fading_) return 1;
  // A microsecond of slack absorbs the float steps of the frame clock.
  const double elapsed = Time::Now() - fadeStart_;
  if (elapsed >= static_cast<double>(fadeDuration_) - 1e-6) return 0;
  // Falls in a straight line: 0.5 s into a fade of 2 s gives 0.75.
  return 1.0f - static_cast<float>(elapsed / static_cast<double>(fadeDuration_));
}

bool TrailRenderer::IsVisible() const { return points_.size() >= 2 && Alpha() > 0 && IsActiveAndEnabled() && !Hidden(); }

void TrailRenderer::AddPoint(const Vector3& p, double now) {
  // At the limit the oldest point makes way, so a fast object gets a shorter trail and not a
  // longer list.
  if (static_cast<int>(points_.size()) >= def_.maxPoints) points_.erase(points_.begin());
  points_.push_back({p, now});
}

void TrailRenderer::Update() {
  const double now = Time::Now();
  // faded_ takes over from the clock here, so Alpha stays at 0 until the trail is started again.
  if (fading_ && Alpha() <= 0) {
    fading_ = false;
    faded_ = true;
    Clear();
  }
  // Age out old points.
  size_t drop = 0;
  while (drop < points_.size() && now - points_[drop].born > static_cast<double>(def_.time)) ++drop;
  // Points are in order of birth, so the expired ones are all at the front. This runs before the
  // emitting check, so a trail that has stopped emitting still runs out.
  if (drop > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(drop));
  if (!def_.emitting) return;
  // Emitting can also be set through Settings(), without TurnOn; clearing the flag here makes such
  // a trail visible again.
  faded_ = false;
  const Vector3 p = GetTransform().Position();
  if (points_.empty() || Vector3::Distance(points_.back().position, p) >= def_.minVertexDistance) AddPoint(p, now);
}

Bounds TrailRenderer::GetBounds() const {
  if (points_.empty()) return {GetTransform().Position(), {}};
  Vector3 lo = points_[0].position, hi = lo;
  for (const Point& q : points_) {
    lo = {std::min(lo.x, q.position.x), std::min(lo.y, q.position.y), std::min(lo.z, q.position.z)};
    hi = {std::max(hi.x, q.position.x), std::max(hi.y, q.position.y), std::max(hi.z, q.position.z)};
  }
  const float pad = std::max(def_.startWidth, def_.endWidth) * 0.5f;
  return Bounds::FromMinMax(lo - Vector3{pad, pad, pad}, hi + Vector3{pad, pad, pad});
}

void TrailRenderer::CollectDraws(const CameraView& view, DrawList& out) {
  const float alpha = Alpha();
  if (points_.empty() || alpha <= 0 || materials_.empty() || !materials_[0]) return;
  const double now = Time::Now();
  scratchPositions_.clear();
  scratchWidths_.clear();
  scratchUs_.clear();
  scratchColors_.clear();
  // Newest point first: the head follows the object while emitting.
  const int n = static_cast<int>(points_.size());
  // The last stored point can lie up to minVertexDistance behind the object, so the current
  // position is added as a head of age 0 to close that gap.
  if (def_.emitting) {
    scratchPositions_.push_back(GetTransform().Position());
    scratchWidths_.push_back(def_.startWidth);
    scratchUs_.push_back(0);
    Color c = def_.startColor;
    c.a *= alpha;
    scratchColors_.push_back(c);
  }
  for (int i = n - 1; i >= 0; --i) {
    const Point& pt = points_[static_cast<size_t>(i)];
    // Age runs from 0 at birth to 1 at the end of life. With the default settings a point 0.1 s
    // old has age 0.2 and width 0.3 - 0.3 * 0.2 = 0.24. A time of 0 gives age 1 and avoids the
    // division.
    const float age = def_.time > 0 ? std::clamp(static_cast<float>((now - pt.born) / def_.time), 0.0f, 1.0f) : 1.0f;
    // The head counts towards maxPoints too, so with a full list the oldest point is left out.
    if (static_cast<int>(scratchPositions_.size()) >= def_.maxPoints) break;
    scratchPositions_.push_back(pt.position);
    scratchWidths_.push_back(def_.startWidth + (def_.endWidth - def_.startWidth) * age);
    scratchUs_.push_back(age);
    Color c{def_.startColor.r + (def_.endColor.r - def_.startColor.r) * age, def_.startColor.g + (def_.endColor.g - def_.startColor.g) * age,
            def_.startColor.b + (def_.endColor.b - def_.startColor.b) * age, def_.startColor.a + (def_.endColor.a - def_.startColor.a) * age};
    c.a *= alpha;
    scratchColors_.push_back(c);
  }
  BuildRibbon(mesh_, scratchPositions_.data(), scratchWidths_.data(), scratchColors_.data(), scratchUs_.data(),
              static_cast<int>(scratchPositions_.size()), view);
  if (mesh_.indices.empty()) return;
  DrawItem item = MakeDrawItem(&mesh_, materials_[0].get(), GetTransform().Position(), view);
  out.push_back(item);
}

}  // namespace engine
