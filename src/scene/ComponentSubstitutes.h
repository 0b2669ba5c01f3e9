#pragma once
// Component types the scene builder creates in place of the ones it names: a test puts its
// recording double for a least form here before the scene is built, and every reference
// the builder wires then points at the double. Emptied by every static reset.
#include <functional>
#include <type_traits>
#include <typeindex>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace thunk::scene {

class ComponentSubstitutes {
 public:
  // Builds Double wherever the scene adds a Base.
  template <class Base, class Double>
  static void Use() {
    static_assert(std::is_base_of_v<Base, Double>);
    Put(typeid(Base), [](engine::GameObject& object) -> engine::Component* { return object.AddComponent<Double>(); });
  }
  // Adds the substitute of T to the object, or a T when there is none.
  template <class T>
  static T* Add(engine::GameObject& object) {
    if (const Factory* factory = Find(typeid(T))) return static_cast<T*>((*factory)(object));
    return object.AddComponent<T>();
  }

 private:
  using Factory = std::function<engine::Component*(engine::GameObject&)>;
  static void Put(std::type_index type, Factory factory);
  static const Factory* Find(std::type_index type);
};

}  // namespace thunk::scene
