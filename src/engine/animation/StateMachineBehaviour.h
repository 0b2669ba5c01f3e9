#pragma once
// Code attached to an animator state: told when the state is entered, each frame while it
// plays, and when it is left. StateCallbacks wraps plain functions for the common case.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string_view name;
  float normalizedTime = 0;  // 1 at the end of the clip's first pass
  float length = 0;          // seconds
  bool IsName(std::string_view n) const { return name == n; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

class StateCallbacks final : public StateMachineBehaviour {
 public:
  using Callback = std::function<void(Animator&, const AnimatorStateInfo&)>;
  StateCallbacks(Callback onEnter, Callback onExit) : onEnter_(std::move(onEnter)), onExit_(std::move(onExit)) {}
  void OnStateEnter(Animator& a, const AnimatorStateInfo& s) override {
    if (onEnter_) onEnter_(a, s);
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo& s) override {
    if (onExit_) onExit_(a, s);
  }

 private:
  Callback onEnter_, onExit_;
};

}  // namespace engine
