/*
 * Keeps position, rotation and scale relative to the parent and works out world values on demand
 * by climbing the parent chain. World setters convert back to local values first, and setters end
 * in MarkChanged. Parent pointers and child lists mirror each other, and SetParent changes both.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

void Transform::MarkChanged() {
  hasChanged = true;
  ++version_;
  // The world values of all descendants depend on this one, so they are marked too.
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Inverse only negates x, y and z, which is the true inverse for unit length alone.
  localRotation_ = q.Normalized();
  MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkChanged();
}

Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::Rotation() const {
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
  MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
  // One call for both changes, so the subtree is walked once.
  MarkChanged();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotation, then position; InverseTransformPoint undoes them in reverse.
  return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 d = Rotation().Inverse() * (world - Position());
  Vector3 s = LossyScale();
  // An axis scaled to 0 has no inverse and gives 0. At position 10 with scale 2, world x = 14
  // gives local 2.
  auto safe = [](float v, float k) { return k != 0 ? v / k : 0.0f; };
  return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Relies on this being in the parent's list; erasing keeps the order of the other siblings.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refuses a parent from its own subtree, since a loop would make the climbs endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Read before the links change, because these values depend on the old parent.
  Vector3 p = Position();
  Quaternion q = Rotation();
  Vector3 s = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q;
    Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
    // World scale 3 under a parent of scale 2 becomes 1.5; a parent scale of 0 keeps the world
    // value.
    auto safe = [](float v, float k) { return k != 0 ? v / k : v; };
    localScale_ = {safe(s.x, ps.x), safe(s.y, ps.y), safe(s.z, ps.z)};
  }
  MarkChanged();
  // Comes last, so the world sees the new links when it refreshes the active state.
  owner_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view name) const {
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_.name == head) {
      if (slash == std::string_view::npos) return c;
      // If this child lacks the rest of the path, the loop tries later siblings of the same name.
      if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace engine
