/*
 * Passes changes of activation, parent and components on to the world, which does the follow-up
 * work. The object itself keeps its own switch, its scene handle and the ownership of its
 * components.
 */
#include "engine/object/GameObject.h"

#include "engine/runtime/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name_, int sceneHandle)
    : name(std::move(name_)), world_(world), transform_(*this), sceneHandle_(sceneHandle) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const { return activeInHierarchy_ && !destroyRequested_; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  // The cached hierarchy state isn't touched here; the world gets its old value to compare with.
  world_.OnActiveChanged(*this, was);
}

void GameObject::OnParentChanged() { world_.OnActiveChanged(*this, activeInHierarchy_); }

void GameObject::DontDestroyOnLoad() {
  if (Transform* p = transform_.Parent()) {
    // Only roots can be kept; keep the whole hierarchy it belongs to.
    Transform* root = p;
    while (root->Parent()) root = root->Parent();
    root->GetGameObject().DontDestroyOnLoad();
    return;
  }
  std::vector<Transform*> stack{&transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->GetGameObject().sceneHandle_ = World::kPersistentScene;
    for (Transform* c : t->Children()) stack.push_back(c);
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> c, uint8_t frameHooks) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  // Told last, so code run from this call already finds the component's owner and sees it in the
  // list.
  world_.OnComponentAdded(raw, frameHooks);
  return raw;
}

}  // namespace engine
