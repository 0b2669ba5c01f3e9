/*
 * Turns anchors, pivot, position and size into a rectangle around the pivot and a matrix to canvas
 * space, both cached. Setters only mark the box dirty; readers go through Refresh, which first
 * updates the parents up to the root canvas, then compares versions and recomputes only on a
 * difference. Each recompute raises layoutVersion_, which is how child boxes learn that their
 * parent changed.
 */
#include "engine/ui/RectTransform.h"

#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform::RectTransform(const RectDef& def) { Apply(def); }

void RectTransform::Apply(const RectDef& def) {
  SetAnchorMin(def.anchorMin);
  SetAnchorMax(def.anchorMax);
  SetPivot(def.pivot);
  SetAnchoredPosition(def.anchoredPosition);
  SetSizeDelta(def.sizeDelta);
}

Vector2 RectTransform::OffsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Read before the size changes, because OffsetMax depends on it. With pivot 0.5, position 0 and
  // size 100, the offsets are -50 and 50; setting the lower one to -30 gives size 80 and position
  // 10, so the upper one stays 10 + 40 = 50.
  const Vector2 max = OffsetMax();
  SetSizeDelta(max - v);
  SetAnchoredPosition({v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 min = OffsetMin();
  SetSizeDelta(v - min);
  SetAnchoredPosition({v.x - sizeDelta_.x * (1 - pivot_.x), v.y - sizeDelta_.y * (1 - pivot_.y)});
}

RectTransform* RectTransform::Of(GameObject& g) { return g.GetComponent<RectTransform>(); }

void RectTransform::Awake() {
  if (Canvas* c = GetComponent<Canvas>()) canvas_ = c;
}

void RectTransform::OnDestroy() {}

RectTransform* RectTransform::ParentRect() {
  Transform* p = GetTransform().Parent();
  // A parent without a box is looked up again on each call, since it may gain one later or its box
  // may have been destroyed.
  if (!parentResolved_ || p != parentTransform_ || (p && !parentRect_)) {
    parentTransform_ = p;
    parentRect_ = p ? p->GetGameObject().GetComponent<RectTransform>() : nullptr;
    parentResolved_ = true;
  }
  return parentRect_.Get();
}

const std::vector<RectTransform::Kid>& RectTransform::Kids() {
  const std::vector<Transform*>& children = GetTransform().Children();
  bool same = children.size() == kids_.size();
  for (size_t i = 0; same && i < children.size(); ++i) same = kids_[i].transform == children[i];
  // A child whose box went away (or gained one) is looked up again.
  for (size_t i = 0; same && i < kids_.size(); ++i) same = static_cast<bool>(kids_[i].rect) == kids_[i].hadRect;
  // The list is kept while the children match in number, order and box state, which spares a
  // component lookup per child.
  if (!same) {
    kids_.clear();
    for (Transform* t : children) {
      RectTransform* r = t->GetGameObject().GetComponent<RectTransform>();
      kids_.push_back({t, r, r != nullptr});
    }
  }
  return kids_;
}

Canvas* RectTransform::GetCanvas() {
  for (RectTransform* r = this; r; r = r->ParentRect())
    if (r->canvas_) return r->canvas_;
  return nullptr;
}

bool RectTransform::Refresh() {
  RectTransform* parent = ParentRect();
  const bool isRoot = canvas_ && canvas_->IsRootCanvas();
  if (parent && !isRoot) parent->Refresh();
  // Comes before RootVersion and CanvasSize are read, so a change it makes counts in this same
  // pass.
  if (isRoot) canvas_->UpdateScale();
  const uint64_t pv = (parent && !isRoot) ? parent->layoutVersion_ : (canvas_ ? canvas_->RootVersion() : 0);
  const Transform& t = GetTransform();
  // The parent's identity is checked besides its version, because a new parent can happen to have
  // the same version number as the old one.
  if (!dirty_ && pv == seenParentVersion_ && seenParent_ == (isRoot ? nullptr : parent) &&
      t.Version() == seenTransformVersion_)
    return false;

  if (isRoot) {
    // A root canvas covers the screen: its box is the screen in canvas units.
    const Vector2 size = canvas_->CanvasSize();
    rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // The pivot sits in the middle: on an 800 x 600 canvas the box starts at (-400, -300), which
    // this maps to (0, 0).
    matrix_ = Affine2{1, 0, 0, 1, size.x * 0.5f, size.y * 0.5f};
  } else if (parent) {
    Compute(parent->rect_, parent->matrix_);
  } else {
    // With no parent box the anchors collapse to the origin, and the size is sizeDelta alone.
    Compute(Rect{}, Affine2{});
  }
  dirty_ = false;
  seenParentVersion_ = pv;
  seenParent_ = isRoot ? nullptr : parent;
  seenTransformVersion_ = t.Version();
  ++layoutVersion_;
  meshDirty_ = true;
  return true;
}

void RectTransform::Compute(const Rect& pr, const Affine2& parentMatrix) {
  const Vector2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  const Vector2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  // In a parent 200 wide, anchors at 0 and 1 with a delta of -20 give a width of 180; equal
  // anchors give the delta itself.
  const Vector2 size = (amax - amin) + sizeDelta_;
  const Vector2 anchorRef{amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
  const Vector2 pivotPos = anchorRef + anchoredPosition_;
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  const Transform& t = GetTransform();
  const Vector3 s = t.LocalScale();
  const float zDeg = t.LocalEulerAngles().z;
  const float rad = zDeg * std::numbers::pi_v<float> / 180.f;
  // The parent's matrix stands on the left, so a point passes through this box's scale, rotation
  // and pivot offset before the parent's map.
  matrix_ = parentMatrix * Affine2::Trs(pivotPos, rad, {s.x, s.y});
}

Rect RectTransform::GetRect() {
  Refresh();
  return rect_;
}

const Affine2& RectTransform::LocalToCanvas() {
  Refresh();
  return matrix_;
}

bool RectTransform::CanvasToLocal(Vector2 canvasPoint, Vector2& local) {
  Affine2 inv;
  // Without an inverse, local is left untouched.
  if (!LocalToCanvas().Invert(inv)) return false;
  local = inv.Apply(canvasPoint);
  return true;
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) {
  Canvas* c = GetCanvas();
  if (!c) return false;
  // Boxes under a nested canvas still chain their matrices up to the root canvas, so the screen
  // point is converted in the root's space.
  return CanvasToLocal(c->RootCanvas()->ScreenToCanvas(screen), local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
  Vector2 local;
  return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

void RectTransform::GetCanvasCorners(Vector2 out[4]) {
  const Rect r = GetRect();
  const Affine2& m = LocalToCanvas();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

}  // namespace engine
