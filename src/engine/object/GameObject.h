/*
 * Holds an object's components and answers typed searches over them, alone or along the transform
 * tree. AddComponent builds the component and hands it to Attach, which stores it and tells the
 * world. The searches use dynamic_cast, so asking for a base class also finds derived ones, and
 * they pass over destroyed components.
 */
#pragma once
// A named, tagged object of the scene with a transform and components. Objects are created
// by the world and destroyed at the end of the frame in which Destroy is called.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/object/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name, int sceneHandle);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  World& GetWorld() const { return world_; }
  int SceneHandle() const { return sceneHandle_; }

  // The object's own switch, which can be on while an inactive ancestor keeps ActiveInHierarchy
  // false.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Keeps this root object (and its children) alive across scene loads.
  void DontDestroyOnLoad();
  bool IsDestroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  // With several matches the one attached first wins; nullptr when there is none.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  // Appends to out without clearing it, which GetComponentsInChildren relies on to gather a whole
  // tree.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  }
  // This object, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // This object, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  Component* Attach(std::unique_ptr<Component> c, uint8_t frameHooks);
  void OnParentChanged();

  World& world_;
  Transform transform_;
  int sceneHandle_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached; refreshed on activation and re-parenting
  bool destroyRequested_ = false;
  // Declared last and so destroyed first, while the transform and name still exist.
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  // The hooks are worked out here because T is known only here; Attach sees just a Component. A T
  // that overrides Update alone gives kUpdate, which is 1.
  Attach(std::move(owned), detail::FrameHooksOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    const GameObject& g = t->GetGameObject();
    // Goes on upwards rather than stopping: an inactive child of an active parent can still find
    // the parent's component.
    if (!includeInactive && !g.ActiveInHierarchy()) continue;
    if (T* c = g.GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search of its whole branch, unlike the search through parents.
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* c = GetComponent<T>()) return c;
  for (Transform* child : transform_.Children())
    if (T* c = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return c;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  // Checked again at each level, so inactive branches add nothing while their siblings are still
  // visited.
  if (!includeInactive && !ActiveInHierarchy()) return;
  GetComponents<T>(out);
  for (Transform* child : transform_.Children())
    child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
}

// Defined here because they need the complete GameObject; code that calls them must include this
// header. They also need an owner, so they can't run in a component's constructor.
template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const { return owner_->GetComponentInParent<T>(includeInactive); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return owner_->GetComponentInChildren<T>(includeInactive); }

}  // namespace engine
