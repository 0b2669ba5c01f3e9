#pragma once
// What the mode counter bars share: a row of bar objects (the children of a parent, in child
// order) of which the first n are shown, and the widget's animator triggers.
#include <string_view>
#include <vector>

#include "engine/base/Object.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace thunk {

class CounterBars {
 public:
  // The children of parent, in child order.
  void Collect(engine::Transform* parent);
  // Hides every bar and shows the first n (clamped to 0 .. Count()); returns the n shown.
  int Show(int n);
  int Count() const { return static_cast<int>(bars_.size()); }
  // Bars shown now.
  int Shown() const;

  std::vector<engine::Ref<engine::GameObject>>& Bars() { return bars_; }

 private:
  std::vector<engine::Ref<engine::GameObject>> bars_;
};

// Fires the trigger when there is an animator.
void FireTrigger(engine::Animator* anim, std::string_view trigger);
// The trigger "{0}": the count written as a decimal number.
void FireCountTrigger(engine::Animator* anim, int count);

}  // namespace thunk
