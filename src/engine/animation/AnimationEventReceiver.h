#pragma once
// A component that takes animation events: the animator offers each event to every receiver
// on its object. There is no reflection, so a receiver keeps a small table from event name to
// member function (AnimationEventTable) and answers whether it had that name.
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // True when this receiver has a method of the event's name (and called it).
  virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;
};

template <class T>
class AnimationEventTable {
 public:
  using Method = void (T::*)();
  using MethodWithEvent = void (T::*)(const AnimationEvent&);

  struct Entry {
    std::string_view name;
    Method method = nullptr;
    MethodWithEvent withEvent = nullptr;
    Entry(std::string_view n, Method m) : name(n), method(m) {}
    Entry(std::string_view n, MethodWithEvent m) : name(n), withEvent(m) {}
  };

  AnimationEventTable(std::initializer_list<Entry> entries) : entries_(entries) {}

  bool Call(T& target, const AnimationEvent& e) const {
    for (const Entry& entry : entries_) {
      if (entry.name != e.functionName) continue;
      if (entry.method) (target.*entry.method)();
      else (target.*entry.withEvent)(e);
      return true;
    }
    return false;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
