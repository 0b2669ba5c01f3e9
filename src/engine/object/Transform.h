#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the world pose
// derived on demand. Re-parenting keeps the world pose unless told otherwise.
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return owner_; }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);

  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 LossyScale() const;

  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return Rotation().Inverse() * world; }
  void Translate(const Vector3& delta) { SetPosition(Position() + delta); }
  // Turns by Euler degrees about the object's own axes.
  void Rotate(const Vector3& deg) { SetLocalRotation(localRotation_ * Quaternion::Euler(deg)); }

  Transform* Parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays is true.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;

  // Set whenever this pose or an ancestor's changes; whoever mirrors poses clears it.
  bool hasChanged = true;
  // Counts writes to this transform or any ancestor, for systems that mirror poses.
  uint64_t Version() const { return version_; }

 private:
  friend class World;
  // Forgets parent and children without any callback; only for tearing a world down.
  void ForgetHierarchy() {
    parent_ = nullptr;
    children_.clear();
  }
  void MarkChanged();
  void DetachFromParent();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  uint64_t version_ = 0;
};

}  // namespace engine
