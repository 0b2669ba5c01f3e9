#pragma once
// Base of every behaviour on a scene object. The world calls the life-cycle hooks in a fixed
// order: awake (once, when first active), enable, start (before the first update), update,
// fixed update, late update, disable, destroy. Override only what you need: the world calls
// the per-frame hooks only on classes that declare them.
#include <string>
#include <type_traits>

#include "engine/base/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return awake_; }
  bool IsStarted() const { return started_; }

  // Runs the task at once up to its first wait. Tasks stop when this object is deactivated
  // or destroyed; disabling the component alone leaves them running.
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle& handle);
  void StopAllTasks();

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Lower runs earlier in awake, enable and every per-frame list; equal keeps creation order.
  int executionOrder = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // The class name as written in texts (single-instance errors, object names).
  virtual std::string TypeName() const;

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  uint8_t frameHooks_ = 0;  // which per-frame hooks the class declares
  uint8_t listed_ = 0;      // which per-frame lists hold it
  uint64_t creationSeq_ = 0;
};

namespace detail {
enum FrameHook : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

// A class declares a hook when the member found by name is no longer Component's own.
template <class T>
constexpr uint8_t FrameHooksOf() {
  uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kLateUpdate;
  return hooks;
}
}  // namespace detail

}  // namespace engine
