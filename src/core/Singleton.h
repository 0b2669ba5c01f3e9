#pragma once
// Base of single-instance scene components. Instance() returns the one component of type T:
// the held one while its object lives, else the first active one in the scene (logging an
// error when there are several), else a new one on a persistent "(singleton) T" object.
#include <mutex>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Statics.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace thunk {

std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton {
 public:
  static T* Instance();

 private:
  static inline engine::Ref<T> held_;
  static inline std::recursive_mutex lock_;  // a new instance's Awake may ask again
};

template <class T>
T* Singleton<T>::Instance() {
  static const bool registered = [] {
    engine::Statics::Register([] { held_.Reset(); });
    return true;
  }();
  (void)registered;

  std::lock_guard guard(lock_);
  if (T* held = held_.Get()) return held;
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;

  held_ = world->FindObjectOfType<T>();
  if (world->CountObjectsOfType<T>() >= 2) {
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
        "Reopening the scene might fix it. [ " +
        SingletonTypeName(typeid(T)) + " ]");
    return held_.Get();
  }
  if (!held_) {
    engine::GameObject* object = world->CreateGameObject("(singleton) " + SingletonTypeName(typeid(T)));
    object->DontDestroyOnLoad();
    held_ = object->AddComponent<T>();
  }
  return held_.Get();
}

}  // namespace thunk
