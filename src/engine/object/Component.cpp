/*
 * Links a component to its object and world: look-ups go through the owner, tasks through the
 * world's scheduler. GetTransform and GetWorld need an owner, so they can't be used in a
 * constructor.
 */
#include "engine/object/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner, or once destroyed, only the flag changes and the world isn't told.
  if (owner_ && !destroyed_) owner_->GetWorld().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
  if (!owner_ || destroyed_ || !owner_->ActiveInHierarchy()) return {};  // inactive objects run no tasks
  // Passing this ties the task to the component, which is how StopAllTasks finds it.
  return GetWorld().Tasks().Start(std::move(task), this);
}

void Component::StopTask(TaskHandle& handle) { handle.Stop(); }

void Component::StopAllTasks() {
  if (owner_) GetWorld().Tasks().StopAllOf(this);
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // The class name alone, without namespaces or template arguments' namespaces.
  const size_t angle = name.find('<');
  // Searching back from '<' ignores any "::" inside template arguments; without a '<' the whole
  // name is searched, so engine::Component gives Component.
  const size_t colon = name.rfind("::", angle);
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
