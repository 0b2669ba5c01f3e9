#pragma once
// Plays an AnimatorController on its object, after the frame's updates (late update): moves
// the current state's time, applies its clip, fires its events, then takes at most one
// transition. A trigger stays set until a transition that tests it is taken. Disabling the
// animator (or its object) forgets the state; enabling starts again in the default state with
// default parameter values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {

class ColorTarget;
class GameObject;

class Animator : public Component {
 public:
  Animator() = default;
  ~Animator() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  // Active, enabled, with a controller, and in a state.
  bool IsInitialized() const { return initialized_; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool v);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;

  // "" before initialisation.
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view name) const { return initialized_ && CurrentStateName() == name; }
  AnimatorStateInfo CurrentStateInfo() const;
  // Jumps to a state now (its enter callbacks run); false when there is no such state.
  bool Play(std::string_view state, float normalizedTime = 0);
  // Advances by dt seconds; LateUpdate calls it with the frame's delta.
  void Step(float dt);

  float speed = 1;

  // Names passed to SetTrigger, oldest first (at most 256 kept), for tests and diagnostics.
  const std::vector<std::string>& TriggerLog() const { return triggerLog_; }
  void ClearTriggerLog() { triggerLog_.clear(); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  std::string TypeName() const override { return "Animator"; }

 private:
  struct Binding {
    Ref<GameObject> object;
    ColorTarget* color = nullptr;
  };
  struct StateRuntime {
    std::vector<Binding> bindings;  // one per clip track
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void Initialize();
  void Deinitialize();
  int ParameterIndex(std::string_view name) const;
  int StateIndex(std::string_view name) const;
  void Enter(int state, float time);
  void Exit();
  void Sample(int state, float time);
  void FireEvents(int state, float from, float to);
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool TryTransition();
  float StateLength(int state) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<StateRuntime> runtime_;
  std::vector<Value> values_;
  std::vector<int> transitionFrom_, transitionTo_;  // state indices; -1 from any state
  static constexpr size_t kTriggerLogLength = 256;  // the last triggers set, oldest first
  std::vector<std::string> triggerLog_;
  std::vector<std::string> warnedEvents_;
  int state_ = -1;
  float time_ = 0;
  float lastEventTime_ = -1;
  bool initialized_ = false;
  const AnimatorController* builtFor_ = nullptr;  // the controller runtime_ was made for
  bool inStep_ = false;
};

}  // namespace engine
